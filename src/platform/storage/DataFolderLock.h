// One game per data folder, the way desktop programs lock a profile: an advisory lock (flock) on
// a file in the folder that holds the id of the process with the lock. The kernel lets go of the
// lock when that process ends, however it ends, so a killed game never leaves the folder locked.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "busline.lock";
  // The exit code of a program refused a folder that another process holds.

  enum class State {
    Held,         // this process has the folder until the lock goes away
    InUse,        // another process has it
    Unavailable,  // the folder cannot hold a lock (read-only, full), so nobody can write in it
  };

  // Tries once and never waits for the lock; creates the folder when missing. A folder in use
  // whose lock file still names an ended process waits a fifth of a second at most for the new
  // holder to write its id.
  explicit DataFolderLock(const std::filesystem::path& dataDir);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State GetState() const { return state; }
  // Who holds the folder, for messages: "process 1234", or "another process" when the holder's
  // id cannot be read or names no running process.
  std::string Holder() const;

 private:
  int descriptor = -1;
  State state = State::Unavailable;
  std::optional<long> holderId;
};

}  // namespace platform
