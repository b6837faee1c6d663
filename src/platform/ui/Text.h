// A line or block of text in one font size; the renderer lays the glyphs out in the rectangle.
#pragma once

#include <string>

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
};

}  // namespace platform
