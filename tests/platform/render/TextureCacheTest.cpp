// Sprite images read from disk: rows come bottom first as OpenGL takes them, and a missing or
// broken file is no crash.
#include "platform/render/TextureCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/PngWriter.h"
#include "support/GameFixture.h"

namespace platform {
namespace {

TEST(TextureCacheTest, LoadsAPngBottomRowFirst) {
  const busline::testsupport::TempFolder folder;
  const std::filesystem::path& dir = folder.path();
  // 1×2: a red bottom row and a blue top row, given bottom first.
  const std::vector<std::uint8_t> pixels{255, 0, 0, 255, 0, 0, 255, 128};
  ASSERT_TRUE(PngWriter::WriteBottomUp(dir / "icon.png", 1, 2, pixels));
  const auto loaded = TextureCache::Load(dir / "icon.png");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->width, 1);
  EXPECT_EQ(loaded->height, 2);
  EXPECT_EQ(loaded->rgba, pixels);
}

TEST(TextureCacheTest, AMissingOrBrokenFileLoadsNothing) {
  EXPECT_FALSE(TextureCache::Load("/nonexistent/icon.png").has_value());
  const busline::testsupport::TempFolder folder;
  const std::filesystem::path broken = folder.path() / "bad.png";
  std::ofstream(broken) << "not a picture";
  EXPECT_FALSE(TextureCache::Load(broken).has_value());
}

}  // namespace
}  // namespace platform
