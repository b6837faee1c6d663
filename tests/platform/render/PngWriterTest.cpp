// Screenshots come from OpenGL bottom row first; the PNG must come out the right way up.
#include "platform/render/PngWriter.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "support/GameFixture.h"

namespace {

TEST(PngWriterTest, TheBottomRowReadFirstEndsAtTheBottomOfTheFile) {
  const busline::testsupport::TempFolder folder;
  const std::filesystem::path file = folder.path() / "shot.png";
  // Bottom row red, top row blue, as glReadPixels hands them over.
  const std::vector<std::uint8_t> rgba{255, 0, 0,   255, 255, 0, 0,   255,
                                       0,   0, 255, 255, 0,   0, 255, 255};
  ASSERT_TRUE(platform::PngWriter::WriteBottomUp(file, 2, 2, rgba));

  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(pixels[2], 255) << "the file's first row is the top, blue";
  EXPECT_EQ(pixels[8], 255) << "its last row the bottom, red";
  stbi_image_free(pixels);
}

TEST(PngWriterTest, AnUnwritablePathFailsWithoutAFile) {
  const std::vector<std::uint8_t> rgba(4, 0);
  EXPECT_FALSE(platform::PngWriter::WriteBottomUp("/nonexistent/folder/shot.png", 1, 1, rgba));
}

}  // namespace
