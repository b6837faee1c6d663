// The remote configuration where no service is set up: a JSON object in a file of the data
// folder. A fetch reads the file on a worker thread and completes on the main thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ads/ConfigValues.h"
#include "platform/ads/RemoteConfig.h"
#include "platform/core/BackgroundTask.h"

namespace platform {

class FileRemoteConfig : public RemoteConfig {
 public:
  explicit FileRemoteConfig(std::filesystem::path configFile) : file(std::move(configFile)) {}

  // A missing, unreadable, oversized, too deeply nested or non-object file completes with Failure
  // and keeps the last values.
  void FetchAsync() override;
  std::string GetJson(std::string_view key, std::string_view defaultValue) const override;

 private:
  // What the worker found: the document, or nothing (no file, or one refused: the worker logs
  // why).
  using Read = std::optional<nlohmann::json>;

  void Finish(Read read);

  std::filesystem::path file;
  ConfigValues values;
  BackgroundTask<Read> reading;
};

}  // namespace platform
