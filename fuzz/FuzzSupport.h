// What every fuzz target shares. Its LLVMFuzzerInitialize installs a log that prints nothing
// (libFuzzer's own output stays readable) and aborts on a line longer than kMaxLogLine bytes,
// since every message that quotes input must quote an excerpt of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace busline::fuzz {

inline constexpr std::size_t kMaxLogLine = 1024;

// Aborts, which libFuzzer reports with the input, when `holds` is false.
void Check(bool holds);

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace busline::fuzz
