// Where the game keeps the player's files: chosen once at start-up from the command line, the
// environment and the XDG conventions.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class DataDirectory {
 public:
  // The first that applies: `override` (from --data-dir); $BUSLINE_DATA_DIR when non-empty;
  // $XDG_DATA_HOME/busline when that is an absolute path; $HOME/.local/share/busline.
  static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& override);
  // The saved-progress database inside a data folder.
  static std::filesystem::path PrefsFile(const std::filesystem::path& dataDir);
  // What keeps `dataDir` from being a folder that can be made or used, as a message says it
  // after the folder's name ("is a link to /mnt/x, which does not exist"); nothing when it is a
  // folder or can become one.
  static std::optional<std::string> Unusable(const std::filesystem::path& dataDir);
};

}  // namespace platform
