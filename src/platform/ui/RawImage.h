// A picture drawn from a texture the renderer makes at run time, such as the minimap a camera
// renders into its target texture. The name matches the camera's `targetTexture`; until that
// texture exists the rectangle shows its colour.
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

class RawImage : public Graphic {
 public:
  std::string texture;
};

}  // namespace platform
