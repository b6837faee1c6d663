// The outline of a sprite shape drawn in code, as a convex polygon inside a rectangle, counter-
// clockwise in y-up pixels. The painter fills it as a fan and feathers its edge.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/Rect.h"
#include "platform/ui/Sprite.h"

namespace platform {

class ShapeOutline {
 public:
  // `cornerRadius` in pixels, clamped to half the shorter side.
  static std::vector<glm::vec2> Of(SpriteShape shape, const Rect& rect, float cornerRadius);
};

}  // namespace platform
