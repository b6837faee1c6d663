// When this process started, on the clock the frame times are read from: the time to the first
// frame then includes loading the program and its libraries, as a player waits for them.
#pragma once

#include <chrono>
#include <optional>

namespace platform {

class ProcessStart {
 public:
  // From the kernel's record of the start, to its clock tick (10 ms on most systems), rounded
  // down, so that the time to the first frame never reads shorter than it was; none where the
  // system does not tell.
  static std::optional<std::chrono::steady_clock::time_point> Time();
};

}  // namespace platform
