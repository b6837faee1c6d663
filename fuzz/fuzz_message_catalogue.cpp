// What the game makes of any file in a catalogue's place: a catalogue whose every message and
// plural form can be looked up, or a refusal with its reason; never a crash or a read outside
// the bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/text/MoCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto catalogue = platform::MoCatalogue::Parse(bytes, error);
  busline::fuzz::Check(catalogue.has_value() == error.empty());
  if (catalogue) {
    // Lookups by ids the file may or may not hold, with counts that reach every branch of a rule.
    for (const std::uint64_t n : {0ull, 1ull, 2ull, 5ull, 11ull, 101ull, ~0ull}) {
      catalogue->FindPlural("", bytes.substr(0, 8), n);
    }
    catalogue->Find("", bytes.substr(0, 8));
  }
  return 0;
}
