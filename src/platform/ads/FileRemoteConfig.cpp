#include "platform/ads/FileRemoteConfig.h"

#include <fstream>

#include <spdlog/spdlog.h>

#include "platform/core/Engine.h"

namespace platform {

void FileRemoteConfig::FetchAsync() {
  FetchStatus status = FetchStatus::Failure;
  std::ifstream in(file);
  if (in) {
    nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
    if (parsed.is_object()) {
      values = std::move(parsed);
      status = FetchStatus::Success;
    } else {
      spdlog::warn("remote configuration {} is not a JSON object; keeping the last values",
                   file.string());
    }
  }
  Engine::Current().Post([this, status] { FetchCompleted.Invoke(ConfigResponse{status}); });
}

std::string FileRemoteConfig::GetJson(std::string_view key, std::string_view defaultValue) const {
  const auto found = values.find(key);
  if (found == values.end()) {
    return std::string(defaultValue);
  }
  return found->is_string() ? found->get<std::string>() : found->dump();
}

}  // namespace platform
