/*
 * Keeps one process-wide pointer to a service it does not own; Get asserts that one is installed.
 */
#include "platform/ads/RemoteConfig.h"

#include <cassert>

namespace platform {

void RemoteConfig::Install(RemoteConfig* service) {
  installed = service;
}

RemoteConfig& RemoteConfig::Get() {
  assert(installed && "RemoteConfig::Get: no remote configuration installed");
  return *installed;
}

}  // namespace platform
