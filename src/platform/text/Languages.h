// The languages the game speaks, each with the conventions its numbers are written in.
#pragma once

#include <span>
#include <string_view>

namespace platform {

struct Language {
  std::string_view code;     // as in the catalogue's folder name: "de"
  std::string_view ownName;  // as its speakers write it, for the settings: "Deutsch"
  std::string_view groupSeparator;
  std::string_view decimalSeparator;
  std::string_view percentSeparator;  // between a figure and "%"
};

class Languages {
 public:
  static constexpr std::string_view kEnglish = "en";
  // Every text stretched and marked, so that a test sees which came from the catalogue and
  // whether the layouts leave room for longer languages.
  static constexpr std::string_view kPseudo = "xx";
  // Not a language: the choice to follow the desktop's.
  static constexpr std::string_view kSystem = "system";

  // The ones a player can choose, English first.
  static std::span<const Language> Playable();
  // A playable language or the pseudo-language; null for any other code.
  static const Language* Find(std::string_view code);
  // "de_DE.UTF-8", "de_AT@euro", "de" → "de"; empty when no known language is named.
  static std::string_view FromLocaleName(std::string_view locale);
};

}  // namespace platform
