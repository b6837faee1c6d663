// The lock file: opened without truncating (the holder's id must stay readable), locked without
// waiting, then given this process's id.
#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <string_view>
#include <system_error>
#include <thread>

#include <spdlog/spdlog.h>

#include "platform/storage/DataDirectory.h"

namespace platform {

namespace {

std::optional<long> ReadProcessId(int descriptor) {
  char text[32] = {};
  const ssize_t length = pread(descriptor, text, sizeof text - 1, 0);
  if (length <= 0) {
    return std::nullopt;  // the holder may not have written it yet
  }
  long id = 0;
  const auto [end, error] = std::from_chars(text, text + length, id);
  if (error != std::errc{} || id <= 0) {
    return std::nullopt;
  }
  return id;
}

bool IsRunning(long id) {
  return kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

// The holder's id once the holder has written it. A holder writes its id just after it takes the
// lock, so the file may still name the holder before it, which has ended: that id is never told,
// and the new one is waited for a moment.
std::optional<long> ReadLiveHolder(int descriptor) {
  constexpr int kTries = 20;
  constexpr auto kPause = std::chrono::milliseconds(10);
  for (int attempt = 0; attempt < kTries; ++attempt) {
    if (const std::optional<long> id = ReadProcessId(descriptor); id && IsRunning(*id)) {
      return id;
    }
    std::this_thread::sleep_for(kPause);
  }
  return std::nullopt;
}

void WriteProcessId(int descriptor, const std::filesystem::path& file) {
  const std::string text = std::to_string(getpid()) + "\n";
  if (ftruncate(descriptor, 0) != 0 ||
      pwrite(descriptor, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
    // The lock holds all the same; a second start just cannot name this process.
    spdlog::warn("cannot write the process id into {}: {}", file.string(), std::strerror(errno));
  }
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& dataDir) {
  std::error_code ignored;  // a folder that cannot be made shows as a lock file that cannot
  std::filesystem::create_directories(dataDir, ignored);
  const std::filesystem::path file = dataDir / kFileName;
  descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  const bool writable = descriptor >= 0;
  if (!writable) {
    // An existing lock file in a folder that has become read-only still locks.
    descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (descriptor < 0) {
    const std::string why = std::strerror(errno);
    spdlog::warn("cannot create the lock file {}: {}", file.string(),
                 DataDirectory::Unusable(dataDir).value_or(why));
    return;
  }
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      state = State::InUse;
      holderId = ReadLiveHolder(descriptor);
    } else {
      spdlog::warn("cannot lock {}: {}", file.string(), std::strerror(error));
    }
    close(descriptor);
    descriptor = -1;
    return;
  }
  state = State::Held;
  if (writable) {
    WriteProcessId(descriptor, file);
  }
}

DataFolderLock::~DataFolderLock() {
  if (descriptor >= 0) {
    close(descriptor);  // releases the lock; the file stays, as removing it would race a new holder
  }
}

std::string DataFolderLock::Holder() const {
  return holderId ? "process " + std::to_string(*holderId) : "another process";
}

}  // namespace platform
