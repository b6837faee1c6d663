// The installed store behind the static PlayerPrefs calls.
#include "platform/storage/PlayerPrefs.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

KeyValueStore* PlayerPrefs::installed = nullptr;

void PlayerPrefs::Install(KeyValueStore* store) {
  installed = store;
}

KeyValueStore& PlayerPrefs::Store() {
  if (installed == nullptr) {
    // Not a data problem but a wiring one, so it stops here rather than losing writes silently.
    std::fputs(
        "PlayerPrefs used before a store was installed: create a platform::KeyValueStore at "
        "start-up (DataDirectory::PrefsFile(DataDirectory::Resolve(...))) and call "
        "PlayerPrefs::Install(&store) before any scene runs.\n",
        stderr);
    std::abort();
  }
  return *installed;
}

}  // namespace platform
