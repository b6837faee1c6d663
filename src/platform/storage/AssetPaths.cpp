/*
 * Finds the assets folder by asking the environment on every call and looking for an installed
 * copy once per process, with the build-time folder as the last resort.
 */
#include "platform/storage/AssetPaths.h"

#include <cstdlib>
#include <system_error>

namespace platform {

namespace {

// An installed game keeps its assets in <prefix>/share/busline beside <prefix>/bin/busline.
std::filesystem::path InstalledAssets() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    return {};
  }
  // The first parent is the bin folder, the second the prefix: /usr/bin/busline leads to
  // /usr/share/busline.
  const std::filesystem::path assets = executable.parent_path().parent_path() / "share" / "busline";
  return std::filesystem::is_directory(assets, error) ? assets : std::filesystem::path{};
}

}  // namespace

std::filesystem::path AssetPaths::Root() {
  const char* overridden = std::getenv("BUSLINE_ASSETS_DIR");
  if (overridden && *overridden) {
    return overridden;
  }
  static const std::filesystem::path installed = InstalledAssets();
  return installed.empty() ? std::filesystem::path(BUSLINE_SOURCE_ASSETS_DIR) : installed;
}

}  // namespace platform
