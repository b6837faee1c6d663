// Replaces a small file the player keeps in the data folder (graphics, controls) in one step:
// written beside it and moved over it, so that a crash or a full disk midway leaves the old file
// whole and never half a new one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class AtomicFile {
 public:
  // Nothing when `file` now holds `text`; else why not, with `file` as it was.
  static std::optional<std::string> Replace(const std::filesystem::path& file,
                                            std::string_view text);
};

}  // namespace platform
