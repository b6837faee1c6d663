/*
 * Checks an identifier by fixed positions and turns a mismatch into a reader error that quotes an
 * excerpt of the text.
 */
#include "platform/ads/AdUnitId.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/storage/Excerpt.h"

namespace platform {

namespace {

constexpr std::string_view kPrefix = "ca-app-pub-";
constexpr std::size_t kAccountDigits = 16;
constexpr std::size_t kUnitDigits = 10;
// 11 + 16 + 1 + 10 = 38 characters, which puts the separator at index 27 and the unit at 28.
constexpr std::size_t kLength = kPrefix.size() + kAccountDigits + 1 + kUnitDigits;

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool AdUnitId::HasPublishedForm(std::string_view id) {
  // The length test comes first because the slices and the index below rely on exactly kLength
  // characters.
  if (id.size() != kLength || !id.starts_with(kPrefix)) {
    return false;
  }
  const std::string_view account = id.substr(kPrefix.size(), kAccountDigits);
  const char separator = id[kPrefix.size() + kAccountDigits];
  const std::string_view unit = id.substr(kLength - kUnitDigits);
  return AllDigits(account) && (separator == '/' || separator == '~') && AllDigits(unit);
}

std::string AdUnitId::Read(const JsonReader& node) {
  std::string id = node.Text(kLength);
  if (!HasPublishedForm(id)) {
    node.Fail(fmt::format(
        "must be an ad-unit identifier (ca-app-pub-, 16 digits, / and 10 digits), not {}",
        Excerpt::Of(id)));
  }
  return id;
}

}  // namespace platform
