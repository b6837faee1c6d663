// The language every text is shown in, for the whole run: its catalogue, looked up by the
// markers of Tr.h. English is the catalogue's own language, so it needs no file; a language
// whose catalogue is missing or unsound is reported in the log once and shown in English.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "platform/text/Languages.h"

namespace platform {

class Translator {
 public:
  // Switches every later lookup to `code` (a playable language or the pseudo-language); an
  // unknown code means English. Loading the language already in use does nothing.
  static void Use(std::string_view code);
  // The language in use and its number conventions.
  static const Language& Current();

  // What the player asked for, in order: the command line's choice for this run, else the one
  // saved in the settings ("" or "system": none), else the desktop's language.
  static void SetRunLanguage(std::string_view code);
  static std::string Resolve(std::string_view saved);

  // The catalogues' folder: <folder>/<code>/LC_MESSAGES/busline.mo. BUSLINE_LOCALE_DIR names
  // it, else the installed game's <prefix>/share/locale, else the build tree's.
  static std::filesystem::path LocaleRoot();

  static std::string Translate(std::string_view context, std::string_view msgid);
  static std::string TranslatePlural(std::string_view context, std::string_view singular,
                                     std::string_view plural, std::uint64_t n);
  // `pattern` filled in; a translation whose placeholders do not match the figures is logged
  // and the English `fallback` is filled in instead.
  static std::string Format(std::string_view pattern, std::string_view fallback,
                            fmt::format_args args);
};

}  // namespace platform
