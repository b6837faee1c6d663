#include "state/PlayerPrefsHandler.h"

namespace busline {

std::string PlayerPrefsHandler::Indexed(std::string_view prefix, int index) {
  std::string key(prefix);
  key += std::to_string(index);
  return key;
}

std::optional<std::string_view> PlayerPrefsHandler::KeyMetBy(std::string_view name) {
  for (const StoredKey& key : kStoredKeys) {
    // Past the prefix comes the index, so any name that starts with one may be taken for it.
    if (name == key.name || (key.indexed && name.starts_with(key.name))) {
      return key.name;
    }
  }
  return std::nullopt;
}

}  // namespace busline
