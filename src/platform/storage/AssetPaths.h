// Where the game's committed assets are: the source tree's assets/ folder unless the
// environment variable BUSLINE_ASSETS_DIR names another one (an installed copy).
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
