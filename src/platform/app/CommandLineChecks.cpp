/*
 * Builds CLI11 validators whose functions return an empty string to accept a value and a message
 * to refuse it. The two numeric checks go through Parsed, which takes the text only as a whole,
 * and then test the range. The text itself is never changed.
 */
#include "platform/app/CommandLineChecks.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "platform/storage/Excerpt.h"

namespace platform {

namespace {

// The whole of `text` as a number of type T, or nothing.
template <class T>
std::optional<T> Parsed(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that does not fit, so "12x" yields 12 with `stop`
  // short of the end and is refused here.
  if (error != std::errc{} || stop != end) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

CLI::Validator CommandLineChecks::WholeNumber(long long minimum, long long maximum) {
  return CLI::Validator(
      [minimum, maximum](std::string& text) -> std::string {
        const std::optional<long long> value = Parsed<long long>(text);
        // Both bounds are allowed; text that overflows long long has no value and gets the same
        // message.
        if (value && *value >= minimum && *value <= maximum) {
          return {};
        }
        return fmt::format("must be a whole number from {} to {}, not {}", minimum, maximum,
                           Excerpt::Of(text));
      },
      fmt::format("{}..{}", minimum, maximum));
}

CLI::Validator CommandLineChecks::Seconds(float maximum) {
  return CLI::Validator(
      [maximum](std::string& text) -> std::string {
        // from_chars also accepts "inf" and "nan" for a double, hence the finiteness test that
        // follows.
        const std::optional<double> value = Parsed<double>(text);
        // A value that is positive as a double may still be 0 as a float.
        if (value && std::isfinite(*value) && static_cast<float>(*value) > 0.0f &&
            *value <= maximum) {
          return {};
        }
        return fmt::format("must be a number of seconds above 0 and at most {:.0f}, not {}",
                           maximum, Excerpt::Of(text));
      },
      fmt::format("0..{:.0f}", maximum));
}

CLI::Validator CommandLineChecks::NotEmpty() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        return text.empty() ? "must not be empty" : std::string();
      },
      "NOT EMPTY");
}

}  // namespace platform
