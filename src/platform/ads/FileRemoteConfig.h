// The game's own configuration provider until a real service exists: a JSON object in a file.
// A fetch reads the file and completes on the main thread in the next frame.
#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/ads/RemoteConfig.h"

namespace platform {

class FileRemoteConfig : public RemoteConfig {
 public:
  // The completion is posted to the engine: keep this object alive as long as the engine.
  explicit FileRemoteConfig(std::filesystem::path configFile) : file(std::move(configFile)) {}

  // A missing, unreadable, oversized, too deeply nested or non-object file completes with Failure
  // and keeps the last values.
  void FetchAsync() override;
  // Takes the values of `text`, a configuration as the file holds it; false (and a warning)
  // when it is refused, keeping the last values. `source` names it in the log.
  bool TakeValues(std::string_view text, std::string_view source);
  // A string value is returned as its text (a service stores JSON records as strings); any
  // other value as its JSON text.
  std::string GetJson(std::string_view key, std::string_view defaultValue) const override;

 private:
  void Take(nlohmann::json parsed, std::string_view source);

  std::filesystem::path file;
  nlohmann::json values = nlohmann::json::object();
};

}  // namespace platform
