#include "platform/ads/AnalyticsLog.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "platform/storage/FileKind.h"

namespace platform {

AnalyticsLog::AnalyticsLog(const std::filesystem::path& file, std::ostream& output) : out(&output) {
  std::error_code ignored;  // a failure shows when the file is opened
  std::filesystem::create_directories(file.parent_path(), ignored);
  // Opening a named pipe to write waits for a reader, which would hold the game at its start.
  if (const std::optional<std::string_view> kind = FileKind::NotAFile(file)) {
    spdlog::error("cannot append analytics to {}: it is {}, not a file; events are printed only",
                  file.string(), *kind);
    return;
  }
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
