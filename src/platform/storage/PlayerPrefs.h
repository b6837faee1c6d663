// The game's one door to saved progress: static calls that forward to the installed store, so
// any component can read or write a setting without being handed the store.
#pragma once

#include <string>
#include <string_view>

#include "platform/storage/KeyValueStore.h"

namespace platform {

class PlayerPrefs {
 public:
  // The caller keeps `store` alive until it installs another one or nullptr.
  static void Install(KeyValueStore* store);
  // The installed store; calling this with none installed is a programming error and aborts.
  static KeyValueStore& Store();

  static int GetInt(std::string_view key) { return Store().GetInt(key); }
  static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
  static std::string GetString(std::string_view key) { return Store().GetString(key); }
  static void SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
  }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static void Save() { Store().Save(); }
  // Writes through PlayerPrefs until it ends are kept together or not at all (see
  // KeyValueStore::Transaction).
  static KeyValueStore::Transaction BeginTransaction() {
    return KeyValueStore::Transaction{Store()};
  }

 private:
  static KeyValueStore* installed;
};

}  // namespace platform
