// What a path names, for the files the game opens in folders a player controls: a named pipe or
// a device in place of a file would hold whoever opens it, so it is told apart first.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

class FileKind {
 public:
  // What `mode` names when it is no regular file ("a folder", "a named pipe", "a device", "a
  // socket"), as a message says it; nothing for a regular file.
  static std::optional<std::string_view> NotAFile(mode_t mode);
  // The same for what `path` names, following links; nothing too when there is nothing there.
  static std::optional<std::string_view> NotAFile(const std::filesystem::path& path);
};

}  // namespace platform
