/*
 * Makes spdlog's default logger a length check, so an overlong message aborts the process just as
 * a failed Check does.
 */
#include "FuzzSupport.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace busline::fuzz {

namespace {

class BoundedSink : public spdlog::sinks::base_sink<std::mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& message) override {
    if (message.payload.size() > kMaxLogLine) {
      // The payload need not end in a null; the precision stops the read at 200 bytes.
      std::fprintf(stderr, "a log line of %zu bytes: %.200s...\n", message.payload.size(),
                   message.payload.data());
      std::abort();
    }
  }
  void flush_() override {}
};

}  // namespace

void Check(bool holds) {
  if (!holds) {
    std::abort();
  }
}

}  // namespace busline::fuzz

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  spdlog::set_default_logger(
      std::make_shared<spdlog::logger>("fuzz", std::make_shared<busline::fuzz::BoundedSink>()));
  // At spdlog's default level, info, debug and trace messages would be dropped before the sink
  // measures them.
  spdlog::set_level(spdlog::level::trace);
  return 0;
}
