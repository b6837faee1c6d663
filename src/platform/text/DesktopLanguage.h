// The language the desktop asks for, read as gettext reads it: the LANGUAGE list first, then
// the first of LC_ALL, LC_MESSAGES and LANG that is set.
#pragma once

#include <functional>
#include <string_view>

namespace platform {

class DesktopLanguage {
 public:
  // A variable's value, or null when it is not set.
  using Lookup = std::function<const char*(const char* name)>;

  // A playable language's code; English when the desktop names none the game speaks.
  static std::string_view Read(const Lookup& environment);
  static std::string_view Read();
};

}  // namespace platform
