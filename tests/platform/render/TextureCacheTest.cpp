// Sprite images read from disk: rows come bottom first as OpenGL takes them, and a missing or
// broken file is no crash.
#include "platform/render/TextureCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/PngWriter.h"

namespace platform {
namespace {

TEST(TextureCacheTest, LoadsAPngBottomRowFirst) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "busline-texture";
  std::filesystem::create_directories(dir);
  // 1×2: a red bottom row and a blue top row, given bottom first.
  const std::vector<std::uint8_t> pixels{255, 0, 0, 255, 0, 0, 255, 128};
  ASSERT_TRUE(PngWriter::WriteBottomUp(dir / "icon.png", 1, 2, pixels));
  const auto loaded = TextureCache::Load(dir / "icon.png");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->width, 1);
  EXPECT_EQ(loaded->height, 2);
  EXPECT_EQ(loaded->rgba, pixels);
  std::filesystem::remove_all(dir);
}

TEST(TextureCacheTest, AMissingOrBrokenFileLoadsNothing) {
  EXPECT_FALSE(TextureCache::Load("/nonexistent/icon.png").has_value());
  const std::filesystem::path broken = std::filesystem::temp_directory_path() / "busline-bad.png";
  std::ofstream(broken) << "not a picture";
  EXPECT_FALSE(TextureCache::Load(broken).has_value());
  std::filesystem::remove(broken);
}

}  // namespace
}  // namespace platform
