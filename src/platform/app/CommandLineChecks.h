// Checks of the command line's values that refuse in words a player reads: CLI11's own print a
// 309-digit maximum, and let NaN, infinities and floats that overflow through.
#pragma once

#include <CLI/CLI.hpp>

namespace platform {

class CommandLineChecks {
 public:
  // A whole number from `minimum` to `maximum`.
  static CLI::Validator WholeNumber(long long minimum, long long maximum);
  // A finite number of seconds above 0 and at most `maximum`, as a float holds it.
  static CLI::Validator Seconds(float maximum);
  // Any text but the empty one, which for a folder would quietly mean the default one.
  static CLI::Validator NotEmpty();
};

}  // namespace platform
