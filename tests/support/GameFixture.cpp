#include "support/GameFixture.h"

#include <cstdlib>
#include <string>

#include "platform/ads/AdKit.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/GameConstants.h"
#include "state/SpawnManagerScriptableObject.h"

namespace busline::testsupport {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "busline-game-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "mkdtemp could not create a temporary folder from " << pattern;
  }
  folderPath = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(folderPath, ignored);
}

GameServices::GameServices() : store(folder.path() / "prefs.db") {
  platform::PlayerPrefs::Install(&store);
  platform::AdKit::Install(&ads);
  GameConstants::ResetSession();
  SpawnManagerScriptableObject::Asset() = SpawnManagerScriptableObject::DesignerValues();
}

GameServices::~GameServices() {
  platform::AdKit::Install(nullptr);
  platform::PlayerPrefs::Install(nullptr);
}

}  // namespace busline::testsupport
