// A picture drawn from a texture the renderer makes at run time, such as the minimap a camera
// renders into its target texture. The name matches the camera's `targetTexture`; until that
// texture exists the shape is drawn dark.
#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace platform {

class RawImage : public Graphic {
 public:
  std::string texture;
  SpritePtr mask;  // its shape cuts the texture (a round minimap); none: the whole rectangle
};

}  // namespace platform
