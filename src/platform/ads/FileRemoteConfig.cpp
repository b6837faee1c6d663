#include "platform/ads/FileRemoteConfig.h"

#include <spdlog/spdlog.h>

#include "platform/storage/JsonReader.h"

namespace platform {

void FileRemoteConfig::FetchAsync() {
  reading.Start(
      [file = file](std::stop_token) {
        try {
          return Read{JsonReader::ReadFile(file, ConfigValues::kLimits), {}};
        } catch (const JsonReader::Error& refused) {
          return Read{std::nullopt, refused.what()};
        }
      },
      [this](Read read) { Finish(std::move(read)); });
}

void FileRemoteConfig::Finish(Read read) {
  FetchStatus status = FetchStatus::Failure;
  if (!read.refusal.empty()) {
    spdlog::warn("remote configuration: {}; keeping the last values", read.refusal);
  } else if (read.document && values.TakeDocument(std::move(*read.document), file.string())) {
    status = FetchStatus::Success;
  }
  // No file is no configuration yet, as a first start without network: no warning.
  Complete(status);
}

std::string FileRemoteConfig::GetJson(std::string_view key, std::string_view defaultValue) const {
  return values.GetJson(key, defaultValue);
}

}  // namespace platform
