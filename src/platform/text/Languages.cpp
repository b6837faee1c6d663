#include "platform/text/Languages.h"

#include <array>

namespace platform {

namespace {

// French groups with a narrow no-break space and keeps one before "%"; German and Spanish
// group with a point and keep a (no-break) space before "%".
constexpr std::string_view kNarrowNoBreakSpace = "\u202F";
constexpr std::string_view kNoBreakSpace = "\u00A0";

constexpr std::array<Language, 4> kPlayable{{
    {"en", "English", ",", ".", ""},
    {"de", "Deutsch", ".", ",", kNoBreakSpace},
    {"fr", "Français", kNarrowNoBreakSpace, ",", kNarrowNoBreakSpace},
    {"es", "Español", ".", ",", kNoBreakSpace},
}};
// Written as French is: its separators are the ones a layout is likeliest to miss.
constexpr Language kPseudoLanguage{Languages::kPseudo, "Pseudo", kNarrowNoBreakSpace, ",",
                                   kNarrowNoBreakSpace};

}  // namespace

std::span<const Language> Languages::Playable() {
  return kPlayable;
}

const Language* Languages::Find(std::string_view code) {
  for (const Language& language : kPlayable) {
    if (language.code == code) {
      return &language;
    }
  }
  return code == kPseudo ? &kPseudoLanguage : nullptr;
}

std::string_view Languages::FromLocaleName(std::string_view locale) {
  const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
  const Language* found = Find(code);
  return found && found->code != kPseudo ? found->code : std::string_view{};
}

}  // namespace platform
