// Resolution of the data folder; nothing is created here, the store creates what it opens.
#include "platform/storage/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace platform {

namespace {

std::optional<std::string> NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') {
    return std::nullopt;
  }
  return std::string{value};
}

// HOME can be missing under some service managers; the password database still knows it.
std::filesystem::path HomeFolder() {
  if (auto home = NonEmptyEnv("HOME")) {
    return *home;
  }
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && *found->pw_dir != '\0') {
    return found->pw_dir;
  }
  return ".";
}

}  // namespace

std::filesystem::path DataDirectory::Resolve(const std::optional<std::filesystem::path>& override) {
  if (override && !override->empty()) {
    return *override;
  }
  if (auto dir = NonEmptyEnv("BUSLINE_DATA_DIR")) {
    return *dir;
  }
  // The XDG rules say a relative value is to be ignored.
  if (auto xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && std::filesystem::path{*xdg}.is_absolute()) {
    return std::filesystem::path{*xdg} / "busline";
  }
  return HomeFolder() / ".local" / "share" / "busline";
}

std::filesystem::path DataDirectory::PrefsFile(const std::filesystem::path& dataDir) {
  return dataDir / "prefs.db";
}

std::optional<std::string> DataDirectory::Unusable(const std::filesystem::path& dataDir) {
  std::error_code error;
  const std::filesystem::file_status link = std::filesystem::symlink_status(dataDir, error);
  const std::filesystem::file_status target = std::filesystem::status(dataDir, error);
  if (link.type() == std::filesystem::file_type::symlink &&
      target.type() == std::filesystem::file_type::not_found) {
    const std::filesystem::path pointsTo = std::filesystem::read_symlink(dataDir, error);
    return "is a link to " + pointsTo.string() + ", which does not exist";
  }
  if (std::filesystem::exists(target) && !std::filesystem::is_directory(target)) {
    return std::string("is not a folder");
  }
  return std::nullopt;
}

}  // namespace platform
