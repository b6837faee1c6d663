/*
 * Keeps the language in use with its catalogue and answers each text from them, with the English
 * text as the last resort. Resolve picks a code from the run's language, the saved choice and the
 * desktop, in that order; it does not switch by itself, so the result has to be passed to Use. Use
 * swaps language and catalogue together in the one shared State, which the Translate methods read
 * on every call. Format then fills in the figures.
 */
#include "platform/text/Translator.h"

#include <cstdlib>
#include <optional>
#include <set>
#include <system_error>

#include <spdlog/spdlog.h>

#include "platform/text/DesktopLanguage.h"
#include "platform/text/MoCatalogue.h"
#include "platform/text/PseudoLanguage.h"

namespace platform {

namespace {

constexpr std::string_view kDomain = "busline";

// The language pointer leads into the fixed tables of Languages, so comparing pointers compares
// languages. The catalogue stays empty for English and the pseudo-language, whose texts come from
// the msgid itself.
struct State {
  const Language* language = Languages::Find(Languages::kEnglish);
  std::optional<MoCatalogue> catalogue;
  std::string runLanguage;
  // Each unusable catalogue and each broken translation is reported once, however often it is
  // met again.
  std::set<std::filesystem::path> reported;
  std::set<std::string, std::less<>> reportedPatterns;
};

State& Shared() {
  static State state;
  return state;
}

std::filesystem::path InstalledLocales() {
  std::error_code error;
  // The link leads to the running program, so an install can sit under any prefix: /usr/bin/game
  // looks in /usr/share.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    return {};
  }
  const std::filesystem::path share = executable.parent_path().parent_path() / "share";
  // A share/locale folder can exist without the game, so the game's own folder beside it decides
  // whether this is an install.
  return std::filesystem::is_directory(share / kDomain, error) ? share / "locale"
                                                               : std::filesystem::path{};
}

std::optional<MoCatalogue> LoadCatalogue(std::string_view code) {
  const std::filesystem::path file =
      Translator::LocaleRoot() / std::string(code) / "LC_MESSAGES" / (std::string(kDomain) + ".mo");
  std::string error;
  auto catalogue = MoCatalogue::Load(file, error);
  if (!catalogue && Shared().reported.insert(file).second) {
    spdlog::warn("The {} texts cannot be used ({}: {}); the game goes on in English", code,
                 file.string(), error);
  }
  return catalogue;
}

}  // namespace

void Translator::Use(std::string_view code) {
  State& state = Shared();
  const Language* wanted = Languages::Find(code);
  if (!wanted) {
    wanted = Languages::Find(Languages::kEnglish);
  }
  // After a failed load the language is English, not the one asked for, so another call with the
  // same code gets past this check and tries the file again.
  if (wanted == state.language) {
    return;
  }
  state.catalogue.reset();
  const bool needsFile = wanted->code != Languages::kEnglish && wanted->code != Languages::kPseudo;
  if (needsFile) {
    state.catalogue = LoadCatalogue(wanted->code);
    if (!state.catalogue) {
      wanted = Languages::Find(Languages::kEnglish);
    }
  }
  state.language = wanted;
  spdlog::info("Texts in {}", wanted->ownName);
}

const Language& Translator::Current() {
  return *Shared().language;
}

void Translator::SetRunLanguage(std::string_view code) {
  Shared().runLanguage = code;
}

std::string Translator::Resolve(std::string_view saved) {
  const std::string& run = Shared().runLanguage;
  if (!run.empty()) {
    return run;
  }
  // The saved code is not checked here; Use turns an unknown one into English.
  if (!saved.empty() && saved != Languages::kSystem) {
    return std::string(saved);
  }
  return std::string(DesktopLanguage::Read());
}

std::filesystem::path Translator::LocaleRoot() {
  const char* overridden = std::getenv("BUSLINE_LOCALE_DIR");
  if (overridden && *overridden) {
    return overridden;
  }
  // The installed place is worked out once per run, while the override above is read on every
  // call.
  static const std::filesystem::path installed = InstalledLocales();
  return installed.empty() ? std::filesystem::path(BUSLINE_BUILD_LOCALE_DIR) : installed;
}

std::string Translator::Translate(std::string_view context, std::string_view msgid) {
  const State& state = Shared();
  if (state.language->code == Languages::kPseudo) {
    return PseudoLanguage::Stretch(msgid);
  }
  const std::string* found = state.catalogue ? state.catalogue->Find(context, msgid) : nullptr;
  return found ? *found : std::string(msgid);
}

std::string Translator::TranslatePlural(std::string_view context, std::string_view singular,
                                        std::string_view plural, std::uint64_t n) {
  const State& state = Shared();
  // English picks its own form by n == 1. The catalogue's rule applies only to its own forms,
  // which FindPlural looks up by the singular.
  const std::string_view english = n == 1 ? singular : plural;
  if (state.language->code == Languages::kPseudo) {
    return PseudoLanguage::Stretch(english);
  }
  const std::string* found =
      state.catalogue ? state.catalogue->FindPlural(context, singular, n) : nullptr;
  return found ? *found : std::string(english);
}

std::string Translator::Format(std::string_view pattern, std::string_view fallback,
                               fmt::format_args args) {
  try {
    return fmt::vformat(pattern, args);
  } catch (const fmt::format_error& error) {
    // A catalogue's pattern is known only at run time, so a wrong placeholder shows up as an
    // exception here. The set keeps a label drawn again and again from filling the log.
    if (Shared().reportedPatterns.emplace(pattern).second) {
      spdlog::warn("The translation \"{}\" does not fit its figures ({}); shown in English",
                   pattern, error.what());
    }
  }
  try {
    return fmt::vformat(fallback, args);
  } catch (const fmt::format_error&) {
    // If the English text does not fit the figures either, it is shown with its placeholders
    // unfilled rather than letting the exception out.
    return std::string(fallback);
  }
}

}  // namespace platform
