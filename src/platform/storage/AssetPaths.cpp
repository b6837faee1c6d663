#include "platform/storage/AssetPaths.h"

#include <cstdlib>

namespace platform {

std::filesystem::path AssetPaths::Root() {
  const char* overridden = std::getenv("BUSLINE_ASSETS_DIR");
  return overridden && *overridden ? std::filesystem::path(overridden)
                                   : std::filesystem::path(BUSLINE_ASSETS_DIR);
}

}  // namespace platform
