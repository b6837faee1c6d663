#include "platform/ads/FileRemoteConfig.h"

#include <spdlog/spdlog.h>

#include "platform/storage/JsonReader.h"

namespace platform {

void FileRemoteConfig::FetchAsync() {
  reading.Start(
      [file = file](std::stop_token) {
        try {
          return JsonReader::ReadFile(file, ConfigValues::kLimits);
        } catch (const JsonReader::Error& refused) {
          // Told at once rather than when the main thread takes the result: a run that ends
          // before then still says why its file was not taken.
          spdlog::warn("remote configuration: {}; keeping the last values", refused.what());
          return Read{};
        }
      },
      [this](Read read) { Finish(std::move(read)); });
}

void FileRemoteConfig::Finish(Read read) {
  FetchStatus status = FetchStatus::Failure;
  if (read && values.TakeDocument(std::move(*read), file.string())) {
    status = FetchStatus::Success;
  }
  // No file is no configuration yet, as a first start without network: no warning.
  Complete(status);
}

std::string FileRemoteConfig::GetJson(std::string_view key, std::string_view defaultValue) const {
  return values.GetJson(key, defaultValue);
}

}  // namespace platform
