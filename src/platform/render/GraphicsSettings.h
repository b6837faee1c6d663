// What a frame may cost: a preset (low, medium, high) and the parts it sets, any of which may
// differ from its preset (the player's graphics file says so). The renderer takes a change at run
// time; the window loop takes the frame cap from it.
#pragma once

#include <optional>

#include "platform/core/GraphicsQuality.h"

namespace platform {

class GraphicsSettings {
 public:
  using Preset = GraphicsQuality::Preset;

  static constexpr Preset kDefaultPreset = GraphicsQuality::kDefaultPreset;
  static constexpr int kMinRenderScale = 50;
  static constexpr int kMaxRenderScale = 100;
  static constexpr int kMaxLampsPerPixel = 4;

  Preset preset = kDefaultPreset;
  // Percent of the window's width and height the 3D view is drawn at (at most, with dynamic
  // resolution) before it is scaled up to fill it; the HUD is always drawn at the window's own
  // resolution.
  int renderScale = kMaxRenderScale;
  // The 3D view's scale steps down (to 50 % at least) where a frame does not fit its time, and
  // back up to renderScale when there is room.
  bool dynamicResolution = true;
  int shadowMapSize = 1024;  // texels a side of the sun's shadow map
  int shadowTaps = 1;        // lookups of it per pixel: 1, 2 or 4 (the softest)
  int lampsPerPixel = 4;     // the strongest lamps that reach a spot light it, 1 to 4
  bool fog = true;
  // Frames a second at most, 0 for no cap; none: the display's refresh rate where vsync
  // works, else 60.
  std::optional<int> fps;

  static GraphicsSettings Of(Preset preset);

  bool operator==(const GraphicsSettings&) const = default;
};

}  // namespace platform
