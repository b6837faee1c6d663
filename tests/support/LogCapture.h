// What the game logs while this lives, instead of the default logger's output.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/ringbuffer_sink.h>

namespace busline::testsupport {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines() const { return sink->last_formatted(); }
  // Every line, one after the other.
  std::string All() const;
  // The longest line, in bytes.
  std::size_t LongestLine() const;
  void Clear() { sink->last_formatted().clear(); }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
  std::shared_ptr<spdlog::logger> previous;
};

}  // namespace busline::testsupport
