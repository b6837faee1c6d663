// The analytics sink of the kits without a network: each game-data event is printed and appended
// as one JSON array per line to a file, so a run can be checked afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace platform {

class AnalyticsLog {
 public:
  // `out` is kept by the caller and outlives the log.
  AnalyticsLog(const std::filesystem::path& file, std::ostream& out);

  void Append(const std::vector<std::string>& data);

 private:
  std::ofstream lines;
  std::ostream* out;
};

}  // namespace platform
