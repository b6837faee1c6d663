// Where the game's assets are: the folder BUSLINE_ASSETS_DIR names, else the installed copy next
// to the executable (<prefix>/share/busline), else the source tree's assets/ of a build tree.
#pragma once

#include <filesystem>

namespace platform {

class AssetPaths {
 public:
  static std::filesystem::path Root();
  static std::filesystem::path Resolve(const std::filesystem::path& relative) {
    return Root() / relative;
  }
};

}  // namespace platform
