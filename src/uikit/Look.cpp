/*
 * Builds the sprites and button tints that the kit's screens share. The sprites are made once,
 * during static initialization, so a static object of another source file must not rely on them
 * while it is being constructed.
 */
#include "uikit/Look.h"

#include <memory>

namespace busline {

platform::SpritePtr Look::Shape(platform::SpriteShape shape, float cornerRadius) {
  return std::make_shared<const platform::Sprite>(
      platform::Sprite{"", std::nullopt, shape, cornerRadius});
}

platform::ColorBlock Look::ButtonColors() {
  platform::ColorBlock colors;
  // The blue 0.80 of kPlain becomes 0.92 on hover and about 0.62 when pressed.
  colors.highlightedColor = {1.15f, 1.15f, 1.15f, 1.0f};
  colors.pressedColor = {0.78f, 0.78f, 0.78f, 1.0f};
  colors.disabledColor = {0.55f, 0.55f, 0.55f, 0.6f};
  return colors;
}

const platform::SpritePtr Look::kCard = Shape(platform::SpriteShape::RoundedRectangle, 26.0f);
const platform::SpritePtr Look::kRounded = Shape(platform::SpriteShape::RoundedRectangle, 16.0f);
const platform::SpritePtr Look::kPill = Shape(platform::SpriteShape::RoundedRectangle, 1000.0f);
const platform::SpritePtr Look::kCircle = Shape(platform::SpriteShape::Circle);
const platform::SpritePtr Look::kUp = Shape(platform::SpriteShape::TriangleUp);
const platform::SpritePtr Look::kLeft = Shape(platform::SpriteShape::TriangleLeft);
const platform::SpritePtr Look::kRight = Shape(platform::SpriteShape::TriangleRight);

}  // namespace busline
