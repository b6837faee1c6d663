// A picture that an image shows: a texture file, or a simple shape drawn in code (rounded
// panels, round buttons, arrows). Sprites are shared values; the renderer loads the texture
// behind them later.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

// The triangles fill the rectangle and point the way they are named.
enum class SpriteShape {
  Rectangle,
  RoundedRectangle,
  Circle,
  TriangleUp,
  TriangleDown,
  TriangleLeft,
  TriangleRight
};

struct Sprite {
  std::string name;
  std::optional<std::string> texturePath;  // none, or unreadable: drawn as `shape`, tinted
  SpriteShape shape = SpriteShape::Rectangle;
  float cornerRadius = 0.0f;  // of a rounded rectangle, in reference units
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace platform
