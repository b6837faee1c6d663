/*
 * Holds the one installed service for Get, and records and announces how each fetch ended.
 */
#include "platform/ads/RemoteConfig.h"

#include <cassert>

namespace platform {

void RemoteConfig::Install(RemoteConfig* service) {
  installed = service;
}

void RemoteConfig::Complete(FetchStatus status) {
  // Stored before the event, so a listener that reads LastResponse sees this fetch.
  lastResponse = ConfigResponse{status};
  FetchCompleted.Invoke(*lastResponse);
}

RemoteConfig& RemoteConfig::Get() {
  assert(installed && "RemoteConfig::Get: no remote configuration installed");
  return *installed;
}

}  // namespace platform
