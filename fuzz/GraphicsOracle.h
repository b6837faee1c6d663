// What the graphics file leaves the renderer, checked on any text: settings it can draw with,
// each either the number the file gave or the value it had before, never a number made of one.
#pragma once

#include <string_view>

namespace busline::fuzz {

class GraphicsOracle {
 public:
  // Applies `text` as the graphics file; aborts when the settings break one of the rules.
  static void Check(std::string_view text);
};

}  // namespace busline::fuzz
