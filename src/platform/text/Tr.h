// The markers that put a text through the catalogue. xgettext extracts their literal arguments
// into po/busline.pot (scripts/update-pot.sh lists the keywords): write the English text where
// it is shown, never one assembled from pieces, and let a figure in through a "{}" placeholder
// a translator can move.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "platform/text/Number.h"
#include "platform/text/Translator.h"

namespace platform {

inline std::string Tr(std::string_view msgid) {
  return Translator::Translate({}, msgid);
}

// Where one English word needs two translations: "Park" the button and "Park" the place.
inline std::string TrC(std::string_view context, std::string_view msgid) {
  return Translator::Translate(context, msgid);
}

// The form the language gives the count `n`, with its figures filled in:
// TrN("{} ride", "{} rides", rides, Number::Whole(rides)).
template <class... Args>
std::string TrN(std::string_view singular, std::string_view plural, std::int64_t n,
                const Args&... args) {
  const std::uint64_t count =
      n < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  return Translator::Format(Translator::TranslatePlural({}, singular, plural, count),
                            count == 1 ? singular : plural, fmt::make_format_args(args...));
}

// A text with figures: TrF("Watch a video for {} coins", Number::Whole(coins)).
template <class... Args>
std::string TrF(std::string_view msgid, const Args&... args) {
  return Translator::Format(Translator::Translate({}, msgid), msgid,
                            fmt::make_format_args(args...));
}

// Marks a text kept in a table for extraction; Tr() translates it where it is shown.
constexpr const char* TrNoop(const char* msgid) {
  return msgid;
}

}  // namespace platform
