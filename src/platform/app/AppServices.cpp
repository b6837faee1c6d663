/*
 * Builds the services of a run and publishes them through static Install calls, which the
 * destructor undoes.
 */
#include "platform/app/AppServices.h"

#include "platform/storage/DataDirectory.h"
#include "platform/storage/PlayerPrefs.h"

namespace platform {

AppServices::AppServices(const std::filesystem::path& folder,
                         const std::filesystem::path& remoteConfigFile,
                         std::unique_ptr<AdKit> adKit)
    : dataDir(folder),
      prefs(DataDirectory::PrefsFile(folder)),
      remoteConfig(folder / remoteConfigFile),
      ads(std::move(adKit)) {
  PlayerPrefs::Install(&prefs);
  RemoteConfig::Install(&remoteConfig);
  AdKit::Install(ads.get());
}

AppServices::~AppServices() {
  // Uninstalled before the members are destroyed, so the static pointers do not outlive what they
  // point to.
  AdKit::Install(nullptr);
  RemoteConfig::Install(nullptr);
  PlayerPrefs::Install(nullptr);
  prefs.Save();
}

}  // namespace platform
