// A line or block of text; the renderer wraps it into the rectangle's width at word boundaries
// (and at "\n") and places the block by its alignment.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/Graphic.h"

namespace platform {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;  // in reference units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;          // false: lines break only at "\n" and may overflow the rectangle
  float lineSpacing = 1.0f;  // times the font's own distance between baselines
  // Shrinks the text, down to `minFontSize`, until the wrapped block fits the rectangle.
  bool bestFit = false;
  int minFontSize = 10;
  // Drawn under the glyphs, offset in reference units (y up), when its alpha is above 0: keeps
  // light text readable over a bright street.
  glm::vec4 shadowColor{0.0f};
  glm::vec2 shadowOffset{1.5f, -1.5f};
};

}  // namespace platform
