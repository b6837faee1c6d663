// The command line's checks on any value: what they let through converts to a number in range,
// and what they refuse is said in a short message.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "FuzzSupport.h"
#include "platform/app/CommandLineChecks.h"
#include "platform/app/HeadlessRunner.h"

namespace {

using busline::fuzz::Check;

using Checks = platform::CommandLineChecks;

// Whether `check` lets `text` through; a refusal must be short.
bool Accepts(const CLI::Validator& check, std::string text) {
  const std::string refusal = check(text);
  Check(refusal.size() < 400);
  return refusal.empty();
}

void CheckWholeNumber(const std::string& text, long long minimum, long long maximum) {
  if (!Accepts(Checks::WholeNumber(minimum, maximum), text)) {
    return;
  }
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  Check(error == std::errc{} && end == text.data() + text.size() && value >= minimum &&
        value <= maximum);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckWholeNumber(text, 1, platform::HeadlessOptions::kMaxRides);
  CheckWholeNumber(text, 0, std::numeric_limits<int>::max());
  CheckWholeNumber(text, 0, std::numeric_limits<std::uint32_t>::max());
  const float maxSeconds = platform::HeadlessOptions::kMaxSeconds;
  if (Accepts(Checks::Seconds(maxSeconds), text)) {
    // As CLI11 converts it once the check has passed.
    const float seconds = static_cast<float>(std::strtold(text.c_str(), nullptr));
    Check(std::isfinite(seconds) && seconds > 0.0f && seconds <= maxSeconds);
  }
  Check(Accepts(Checks::NotEmpty(), text) == !text.empty());
  return 0;
}
