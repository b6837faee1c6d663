/*
 * Swaps spdlog's default logger for one writing into a ring buffer and puts the earlier one back
 * on destruction, so nested captures must end in reverse order.
 */
#include "support/LogCapture.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace busline::testsupport {

namespace {
// Once this many lines are held, each new one pushes out the oldest.
constexpr std::size_t kLinesKept = 64;
}  // namespace

LogCapture::LogCapture()
    : sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(kLinesKept)),
      previous(spdlog::default_logger()) {
  spdlog::set_default_logger(std::make_shared<spdlog::logger>("captured", sink));
}

LogCapture::~LogCapture() {
  spdlog::set_default_logger(previous);
}

std::string LogCapture::All() const {
  std::string all;
  for (const std::string& line : Lines()) {
    all += line;
  }
  return all;
}

std::size_t LogCapture::LongestLine() const {
  std::size_t longest = 0;
  for (const std::string& line : Lines()) {
    longest = std::max(longest, line.size());
  }
  return longest;
}

}  // namespace busline::testsupport
