/*
 * Both ways in, FetchAsync from the file and TakeValues from text, parse under the same limits and
 * end in Take, which replaces all values at once. Only FetchAsync raises FetchCompleted.
 */
#include "platform/ads/FileRemoteConfig.h"

#include <spdlog/spdlog.h>

#include "platform/core/Engine.h"
#include "platform/storage/JsonReader.h"

namespace platform {

namespace {

// A configuration holds a few records of a few hundred bytes each.
constexpr JsonReader::Limits kFileLimits{64 * 1024, 8};

}  // namespace

void FileRemoteConfig::FetchAsync() {
  FetchStatus status = FetchStatus::Failure;
  try {
    // No file is no configuration yet, as a first start without network: no warning.
    if (std::optional<nlohmann::json> parsed = JsonReader::ReadFile(file, kFileLimits)) {
      Take(std::move(*parsed), file.string());
      status = FetchStatus::Success;
    }
  } catch (const JsonReader::Error& refused) {
    spdlog::warn("remote configuration: {}; keeping the last values", refused.what());
  }
  // Posted on success and failure alike. After a successful read GetJson already returns the new
  // values, before the listeners are told.
  Engine::Current().Post([this, status] { FetchCompleted.Invoke(ConfigResponse{status}); });
}

bool FileRemoteConfig::TakeValues(std::string_view text, std::string_view source) {
  try {
    Take(JsonReader::Parse(text, kFileLimits, source), source);
    return true;
  } catch (const JsonReader::Error& refused) {
    spdlog::warn("remote configuration: {}; keeping the last values", refused.what());
    return false;
  }
}

// The old values are replaced only after the check, since Fail throws and both callers rely on a
// refusal changing nothing.
void FileRemoteConfig::Take(nlohmann::json parsed, std::string_view source) {
  if (!parsed.is_object()) {
    JsonReader(parsed, source).Fail("must be a JSON object of values by key");
  }
  values = std::move(parsed);
}

std::string FileRemoteConfig::GetJson(std::string_view key, std::string_view defaultValue) const {
  const auto found = values.find(key);
  if (found == values.end()) {
    return std::string(defaultValue);
  }
  // A stored string comes back without its JSON quotes, while the number 3 comes back as "3".
  return found->is_string() ? found->get<std::string>() : found->dump();
}

}  // namespace platform
