// What `busline prefs set` makes of any VALUE: an int is exactly the number written, text is
// never a whole number that fits, and a refusal only ever concerns a whole number too large.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/app/PrefsValue.h"

namespace {

using busline::fuzz::Check;

bool IsWholeNumber(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    text.remove_prefix(1);
  }
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The number as a person wrote it, without a plus sign or leading zeros.
std::string Canonical(std::string_view text) {
  const bool negative = text.front() == '-';
  if (text.front() == '+' || text.front() == '-') {
    text.remove_prefix(1);
  }
  const std::size_t first = text.find_first_not_of('0');
  const std::string digits =
      first == std::string_view::npos ? "0" : std::string(text.substr(first));
  return (negative && digits != "0" ? "-" : "") + digits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const bool asText = (data[0] & 1) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const platform::PrefsValue value = platform::PrefsValue::Parse(text, asText);
  switch (value.kind) {
    case platform::PrefsValue::Kind::Int:
      Check(!asText && IsWholeNumber(text) && std::to_string(value.number) == Canonical(text));
      break;
    case platform::PrefsValue::Kind::Text:
      Check(asText || !IsWholeNumber(text));
      break;
    case platform::PrefsValue::Kind::Refused:
      Check(!asText && IsWholeNumber(text) && value.refusal.size() < 400);
      break;
  }
  return 0;
}
