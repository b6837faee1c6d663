// What `busline prefs set KEY VALUE` makes of VALUE: an int when it is a whole number, text
// otherwise. A whole number beyond a stored int is refused rather than stored as text, which
// the game would read as 0 and then overwrite.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct PrefsValue {
  enum class Kind { Int, Text, Refused };

  Kind kind = Kind::Text;
  int number = 0;       // for Int
  std::string refusal;  // for Refused: why, and what to do instead

  // `asText` stores any VALUE as text, as --string asks.
  static PrefsValue Parse(std::string_view text, bool asText);
};

}  // namespace platform
