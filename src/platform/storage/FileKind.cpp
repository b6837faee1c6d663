/*
 * Turns a file's mode bits into words for a message; the path overload gets them from stat first.
 */
#include "platform/storage/FileKind.h"

namespace platform {

std::optional<std::string_view> FileKind::NotAFile(mode_t mode) {
  if (S_ISREG(mode)) {
    return std::nullopt;
  }
  if (S_ISDIR(mode)) {
    return "a folder";
  }
  if (S_ISFIFO(mode)) {
    return "a named pipe";
  }
  if (S_ISCHR(mode) || S_ISBLK(mode)) {
    return "a device";
  }
  if (S_ISSOCK(mode)) {
    return "a socket";
  }
  return "something other than a file";
}

std::optional<std::string_view> FileKind::NotAFile(const std::filesystem::path& path) {
  struct stat status {};
  // Any stat failure ends here, a denied folder as much as a missing file, so nothing returned
  // does not prove a regular file.
  if (stat(path.c_str(), &status) != 0) {
    return std::nullopt;
  }
  return NotAFile(status.st_mode);
}

}  // namespace platform
