/*
 * Writes figures with the separators of the language in use at the time of the call, so a finished
 * string does not follow a later switch. Whole and Decimal share Grouped, which takes a magnitude,
 * and put the minus in front afterwards. Percent rounds and leaves the digits to Whole, while
 * Clock uses no language conventions.
 */
#include "platform/text/Number.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/text/Translator.h"

namespace platform {

namespace {

// The digits of a non-negative whole number with the language's separator every three.
std::string Grouped(std::uint64_t magnitude, std::string_view separator) {
  const std::string digits = std::to_string(magnitude);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // In 1250 three digits remain at i = 1, so the separator goes in after the 1.
    if (i > 0 && (digits.size() - i) % 3 == 0) {
      out.append(separator);
    }
    out.push_back(digits[i]);
  }
  return out;
}

}  // namespace

std::string Number::Whole(std::int64_t value) {
  // The magnitude of the lowest value does not fit its own type.
  const std::uint64_t magnitude = value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                            : static_cast<std::uint64_t>(value);
  const std::string digits = Grouped(magnitude, Translator::Current().groupSeparator);
  return value < 0 ? "-" + digits : digits;
}

std::string Number::Decimal(double value, int places) {
  // The limit keeps the whole part within what stoull can read below; larger values are printed
  // ungrouped.
  if (!std::isfinite(value) || std::fabs(value) >= 1e15) {
    return fmt::format("{}", value);
  }
  std::string fixed = fmt::format("{:.{}f}", std::fabs(value), std::max(places, 0));
  // Only zeros after a point may go: "12.50" becomes "12.5" and "12.00" becomes "12", but "100"
  // must stay whole.
  if (fixed.find('.') != std::string::npos) {
    fixed.erase(fixed.find_last_not_of('0') + 1);
    if (fixed.back() == '.') {
      fixed.pop_back();
    }
  }
  const std::size_t point = fixed.find('.');
  std::string out =
      Grouped(std::stoull(fixed.substr(0, point)), Translator::Current().groupSeparator);
  if (point != std::string::npos) {
    out.append(Translator::Current().decimalSeparator).append(fixed.substr(point + 1));
  }
  // "-0" is not a figure a player should see.
  const bool negative = value < 0 && fixed.find_first_not_of("0.") != std::string::npos;
  return negative ? "-" + out : out;
}

std::string Number::Percent(double fraction) {
  const double percent = std::isfinite(fraction) ? std::nearbyint(fraction * 100.0) : 0.0;
  return Whole(static_cast<std::int64_t>(std::clamp(percent, -1e15, 1e15))) +
         std::string(Translator::Current().percentSeparator) + "%";
}

std::string Number::Clock(double seconds) {
  const double whole = std::isfinite(seconds) ? std::clamp(std::floor(seconds), 0.0, 1e12) : 0.0;
  const auto total = static_cast<std::int64_t>(whole);
  // Minutes do not roll over into hours: 7200 seconds read "120:00".
  return fmt::format("{:02}:{:02}", total / 60, total % 60);
}

}  // namespace platform
