/*
 * Supplies tests with temporary folders, a bounded wait on the engine, a full disk, a crashed
 * store and the global services. The installed services are plain pointers to members of the
 * fixture, so they are cleared before those members are destroyed.
 */
#include "support/GameFixture.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/ads/AdKit.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/GameConstants.h"
#include "state/SpawnManagerScriptableObject.h"

namespace busline::testsupport {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "busline-game-XXXXXX").string();
  // mkdtemp replaces the X's inside the string itself, so the real path is known only after this
  // call.
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "mkdtemp could not create a temporary folder from " << pattern;
  }
  folderPath = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(folderPath, ignored);
}

bool StepUntil(platform::Engine& engine, const std::function<bool()>& done, double wallSeconds,
               float dt) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  // The condition is tested before the first step, so one that already holds costs no game time.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) {
      return false;
    }
    engine.Step(dt);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::string OnAFullDisk(const std::string& command, const std::filesystem::path& output) {
  // The zero file size limit makes file writes fail, and ignoring XFSZ turns the fatal signal into
  // an ordinary write error. The output passes through a pipe to cat, which runs outside the
  // limit; pipefail keeps the command's exit code.
  return "bash -o pipefail -c \"(trap '' XFSZ; ulimit -f 0; exec " + command + ") 2>&1 | cat >" +
         output.string() + "\"";
}

StoreAfterCrash::StoreAfterCrash(const platform::KeyValueStore& running) {
  const fs::path copy = folder.path() / running.DatabaseFile().filename();
  // Copied while the store is still running, with its write-ahead log beside it, so reopening has
  // to recover as after a crash.
  fs::copy_file(running.DatabaseFile(), copy);
  const fs::path log = fs::path{running.DatabaseFile().string() + "-wal"};
  std::error_code noLog;  // a store in rollback mode has none
  fs::copy_file(log, fs::path{copy.string() + "-wal"}, noLog);
  reopened.emplace(copy);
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
