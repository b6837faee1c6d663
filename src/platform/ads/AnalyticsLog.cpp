/*
 * Sends each event to the stream first and then, if it could be opened, to the file, after the
 * lines of earlier runs.
 */
#include "platform/ads/AnalyticsLog.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

namespace platform {

AnalyticsLog::AnalyticsLog(const std::filesystem::path& file, std::ostream& output) : out(&output) {
  std::error_code ignored;  // a failure shows when the file is opened
  std::filesystem::create_directories(file.parent_path(), ignored);
  lines.open(file, std::ios::app);
  if (!lines) {
    spdlog::error("cannot append analytics to {}; events are printed only", file.string());
  }
}

void AnalyticsLog::Append(const std::vector<std::string>& data) {
  // dump() escapes line breaks inside the strings, so one event stays on one line.
  const std::string line = nlohmann::json(data).dump();
  *out << "analytics " << line << '\n';
  if (lines) {
    lines << line << '\n';
    lines.flush();
  }
}

}  // namespace platform
