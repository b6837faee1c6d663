// The log of a fuzz target: nothing is printed (libFuzzer's own output stays readable), and a
// line longer than kMaxLine bytes aborts the run, since every message that quotes input must
// quote an excerpt of it.
#pragma once

#include <cstddef>

namespace busline::fuzz {

class FuzzLog {
 public:
  static constexpr std::size_t kMaxLine = 1024;

  // Installs the log for the rest of the process; call from LLVMFuzzerInitialize.
  static void Install();
};

}  // namespace busline::fuzz
