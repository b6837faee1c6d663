// Remotely fetched configuration: a fetch-completed event with a status, and JSON values by key.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Event.h"

namespace platform {

enum class FetchStatus { Success, Failure };

struct ConfigResponse {
  FetchStatus requestStatus;
};

class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;

  // The service is kept by whoever installs it; nullptr uninstalls.
  static void Install(RemoteConfig* service);
  static RemoteConfig& Get();
  static bool Installed() { return installed != nullptr; }

  // Raised on the main thread after every fetch, whoever started it.
  Event<const ConfigResponse&> FetchCompleted;

  virtual void FetchAsync() = 0;
  // The JSON text of the value under `key` from the last successful fetch, else `defaultValue`.
  virtual std::string GetJson(std::string_view key, std::string_view defaultValue) const = 0;

 private:
  static inline RemoteConfig* installed = nullptr;
};

}  // namespace platform
