/*
 * Turns environment variables into a playable code: unknown LANGUAGE entries are skipped, so
 * "it:de_AT" gives "de", while the first non-empty locale variable decides even when it names no
 * playable language.
 */
#include "platform/text/DesktopLanguage.h"

#include <cstdlib>

#include "platform/text/Languages.h"

namespace platform {

std::string_view DesktopLanguage::Read(const Lookup& environment) {
  if (const char* list = environment("LANGUAGE")) {
    std::string_view rest = list;
    while (!rest.empty()) {
      const std::size_t end = rest.find(':');
      const std::string_view code = Languages::FromLocaleName(rest.substr(0, end));
      if (!code.empty()) {
        return code;
      }
      // npos + 1 wraps to 0 and would read the last entry again for ever, so the end of the list
      // is handled apart.
      rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = environment(name);
    if (value && *value) {
      const std::string_view code = Languages::FromLocaleName(value);
      return code.empty() ? Languages::kEnglish : code;
    }
  }
  return Languages::kEnglish;
}

std::string_view DesktopLanguage::Read() {
  return Read([](const char* name) { return std::getenv(name); });
}

}  // namespace platform
