#include "platform/app/PrefsValue.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "platform/storage/Excerpt.h"

namespace platform {

namespace {

// An optional sign and at least one digit, nothing else: what a person means as a number.
bool IsWholeNumber(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    text.remove_prefix(1);
  }
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

PrefsValue PrefsValue::Parse(std::string_view text, bool asText) {
  if (asText || !IsWholeNumber(text)) {
    return {Kind::Text, 0, {}};
  }
  // from_chars reads a minus sign but no plus sign.
  const std::string_view digits = text.front() == '+' ? text.substr(1) : text;
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error == std::errc{} && end == digits.data() + digits.size()) {
    return {Kind::Int, number, {}};
  }
  return {Kind::Refused, 0,
          fmt::format("{} is beyond a stored whole number ({} to {}); give --string to store it "
                      "as text",
                      Excerpt::Of(text), std::numeric_limits<std::int32_t>::min(),
                      std::numeric_limits<std::int32_t>::max())};
}

}  // namespace platform
