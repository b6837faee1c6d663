/*
 * Turns whatever the preferences hold under a key into an int the caller can use without checking
 * it. Read looks at the kind of the stored value first, replaces what is no int, and clamps the
 * rest; Next builds on it through Count. Both ways of replacing a value share one record of what
 * has been logged.
 */
#include "state/StoredNumber.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <set>
#include <utility>

#include "platform/storage/Excerpt.h"
#include "platform/storage/PlayerPrefs.h"

namespace busline {

namespace {

using platform::Excerpt;
using platform::KeyValueStore;
using platform::PlayerPrefs;

// A screen may read a key every frame: each odd value is told once a run.
bool FirstTimeSeen(const std::string& key, const std::string& value) {
  static std::set<std::pair<std::string, std::string>> seen;
  // The insertion reports false for a pair already held, so a key is told again only when its odd
  // value changes.
  return seen.emplace(key, value).second;
}

// What a key holds that is no whole number, as the log shows it.
std::string NotANumber(const std::string& key, KeyValueStore::Kind kind) {
  return kind == KeyValueStore::Kind::String
             ? "the text " + Excerpt::Of(PlayerPrefs::GetString(key))
             : "a real number or a number past 32 bits";
}

}  // namespace

int StoredNumber::Read(const std::string& key, int low, int high) {
  const KeyValueStore::Kind kind = PlayerPrefs::Store().KindOf(key);
  if (kind != KeyValueStore::Kind::Int && kind != KeyValueStore::Kind::Absent) {
    // Zero may lie outside the range: with 1 to 50 this gives 1. The clamp needs low to be no
    // greater than high.
    const int read = std::clamp(0, low, high);
    const std::string held = NotANumber(key, kind);
    if (FirstTimeSeen(key, held)) {
      spdlog::warn("the stored {} holds {}, not a whole number; it is read as {}", Excerpt::Of(key),
                   held, read);
    }
    return read;
  }
  const int stored = PlayerPrefs::GetInt(key);
  const int read = std::clamp(stored, low, high);
  if (read != stored && FirstTimeSeen(key, std::to_string(stored))) {
    spdlog::warn("the stored {} is {}, outside {} to {}; it is read as {}", Excerpt::Of(key),
                 stored, low, high, read);
  }
  return read;
}

int StoredNumber::Next(const std::string& key) {
  const int count = Count(key);
  // Adding one to INT_MAX would be signed overflow, which is undefined.
  return count == INT_MAX ? count : count + 1;
}

}  // namespace busline
