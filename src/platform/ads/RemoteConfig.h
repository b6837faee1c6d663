// Remotely fetched configuration: a fetch-completed event with a status, and JSON values by key.
#pragma once

#include <optional>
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
  // The response of the last fetch that completed, for a listener that comes after it: a fetch
  // started at launch may complete before the scene that listens for it exists.
  const std::optional<ConfigResponse>& LastResponse() const { return lastResponse; }

  // Starts a fetch off the main thread; while one is in flight a call starts none, and that
  // one's completion answers it.
  virtual void FetchAsync() = 0;
  // The JSON text of the value under `key` from the last successful fetch, else `defaultValue`.
  virtual std::string GetJson(std::string_view key, std::string_view defaultValue) const = 0;

 protected:
  // Records the response and raises FetchCompleted; on the main thread.
  void Complete(FetchStatus status);

 private:
  std::optional<ConfigResponse> lastResponse;
  static inline RemoteConfig* installed = nullptr;
};

}  // namespace platform
