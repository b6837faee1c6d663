/*
 * Builds the quotation byte by byte from at most kBytes of input; an escape such as \x0a takes
 * four characters, so the quoted part can grow to four times that.
 */
#include "platform/storage/Excerpt.h"

#include <fmt/format.h>

namespace platform {

std::string Excerpt::Of(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text.substr(0, kBytes)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte >= 0x20 && byte < 0x7f) {
      quoted += c;
    } else {
      quoted += fmt::format("\\x{:02x}", byte);
    }
  }
  quoted += '"';
  if (text.size() > kBytes) {
    quoted += fmt::format("... ({} bytes in all)", text.size());
  }
  return quoted;
}

}  // namespace platform
