// The test language: each text accented, stretched by about 40 % and put in brackets, so a
// screen shows at a glance which texts came from the catalogue and whether they still fit.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class PseudoLanguage {
 public:
  static constexpr char kOpen = '[';
  static constexpr char kClose = ']';

  // Placeholders ("{}", "{:.1f}") and line breaks stay as they are, so figures still fill in.
  static std::string Stretch(std::string_view text);
};

}  // namespace platform
