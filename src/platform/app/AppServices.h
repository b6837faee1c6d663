// The platform services of one run of the app: saved progress, remote configuration and the
// advertising kit, installed for the game to reach while this object lives.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "platform/ads/AdKit.h"
#include "platform/ads/RemoteConfig.h"
#include "platform/storage/KeyValueStore.h"

namespace platform {

class AppServices {
 public:
  // `adKit` is owned from here on. The remote configuration is fetched from `remoteConfigUrl`,
  // an address HttpClient::Refusal accepts, or where that is empty read from
  // `remoteConfigFile`, taken relative to `dataDir`.
  AppServices(const std::filesystem::path& dataDir, const std::filesystem::path& remoteConfigFile,
              const std::string& remoteConfigUrl, std::unique_ptr<AdKit> adKit);
  ~AppServices();
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  KeyValueStore& store() { return prefs; }
  const std::filesystem::path& dataDirectory() const { return dataDir; }

 private:
  std::filesystem::path dataDir;
  KeyValueStore prefs;
  std::unique_ptr<RemoteConfig> remoteConfig;
  std::unique_ptr<AdKit> ads;
};

}  // namespace platform
