// The graphics preset as the game's settings panel sees it. Only the app draws, so the app
// installs the host that hands a choice to the renderer and keeps it in the player's graphics
// file; without one (a headless run) a choice is logged and changes nothing.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace platform {

class GraphicsQuality {
 public:
  // From the cheapest frame to the dearest.
  enum class Preset { Low, Medium, High };
  static constexpr std::array<Preset, 3> kPresets{Preset::Low, Preset::Medium, Preset::High};
  // The presets draw the 3D view at the window's resolution where the frame rate holds (lower
  // where it does not) and differ in the shadows' sharpness; the cheapest holds 60 fps in the
  // open world at 1280×720 on a software renderer (Mesa's llvmpipe), where a shadow lookup is a
  // good part of a pixel's cost.
  static constexpr Preset kDefaultPreset = Preset::Low;

  // As the graphics file names them: "low", "medium", "high".
  static std::optional<Preset> PresetNamed(std::string_view name);
  static std::string_view NameOf(Preset preset);

  class Host {
   public:
    virtual ~Host() = default;
    virtual Preset Current() const = 0;
    // Takes `preset` from the next frame on and keeps it for the next start.
    virtual void Choose(Preset preset) = 0;
  };

  // The preset in use: the host's, else the default.
  static Preset Current();
  static void Choose(Preset preset);

  // The host is kept by whoever installs it (the app loop); nullptr uninstalls.
  static void Install(Host* installed) { host = installed; }

 private:
  static inline Host* host = nullptr;
};

}  // namespace platform
