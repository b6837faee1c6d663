// The platform services of one run of the app: saved progress, remote configuration and the
// advertising kit, installed for the game to reach while this object lives.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>

#include "platform/ads/AdKit.h"
#include "platform/ads/FileRemoteConfig.h"
#include "platform/storage/KeyValueStore.h"

namespace platform {

class AppServices {
 public:
  // `adKit` is owned from here on. `remoteConfigFile` is taken relative to `dataDir`.
  AppServices(const std::filesystem::path& dataDir, const std::filesystem::path& remoteConfigFile,
              std::unique_ptr<AdKit> adKit);
  ~AppServices();
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  KeyValueStore& store() { return prefs; }
  const std::filesystem::path& dataDirectory() const { return dataDir; }

 private:
  std::filesystem::path dataDir;
  KeyValueStore prefs;
  FileRemoteConfig remoteConfig;
  std::unique_ptr<AdKit> ads;
};

}  // namespace platform
