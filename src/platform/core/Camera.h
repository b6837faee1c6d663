// A view of the scene: the renderer draws every enabled camera on an active object, lowest depth
// first, each into the screen or into its named render target (the minimap).
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace platform {

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 50.0f;   // half the view height, in metres
  std::uint32_t cullingMask = ~0u;  // layers drawn (Layers::Mask)
  int depth = 0;
  std::string targetTexture;  // empty: the screen
};

}  // namespace platform
