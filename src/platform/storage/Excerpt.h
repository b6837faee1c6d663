// Text from outside the program (a file, a flag, a stored value) as a message quotes it: a
// hostile value of megabytes or of control bytes must not become a log line of the same.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class Excerpt {
 public:
  // Bytes of the text quoted at most.
  static constexpr std::size_t kBytes = 60;

  // `text` in double quotes: bytes other than printable ASCII escaped as \xNN, and cut after
  // kBytes with the full size told.
  static std::string Of(std::string_view text);
};

}  // namespace platform
