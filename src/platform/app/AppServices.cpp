/*
 * Builds one run's preferences, remote configuration and ad kit, and hands the game plain pointers
 * to them through each class's Install.
 */
#include "platform/app/AppServices.h"

#include "platform/ads/FileRemoteConfig.h"
#include "platform/ads/HttpRemoteConfig.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/PlayerPrefs.h"

namespace platform {

AppServices::AppServices(const std::filesystem::path& folder,
                         const std::filesystem::path& remoteConfigFile,
                         const std::string& remoteConfigUrl, std::unique_ptr<AdKit> adKit)
    : dataDir(folder), prefs(DataDirectory::PrefsFile(folder)), ads(std::move(adKit)) {
  if (remoteConfigUrl.empty()) {
    remoteConfig = std::make_unique<FileRemoteConfig>(folder / remoteConfigFile);
  } else {
    // Takes prefs by name, so prefs must stay declared before remoteConfig: built first, destroyed
    // last.
    remoteConfig = std::make_unique<HttpRemoteConfig>(remoteConfigUrl, prefs);
  }
  PlayerPrefs::Install(&prefs);
  RemoteConfig::Install(remoteConfig.get());
  AdKit::Install(ads.get());
}

// Members are destroyed only after this body, so the installed pointers are cleared while their
// objects still exist.
AppServices::~AppServices() {
  AdKit::Install(nullptr);
  RemoteConfig::Install(nullptr);
  PlayerPrefs::Install(nullptr);
  prefs.Save();
}

}  // namespace platform
