// Laying out text with the baked DejaVu font: sizes scale, missing characters and broken UTF-8
// fall back to "?", and a missing font leaves an empty atlas rather than a crash.
#include "platform/render/FontAtlas.h"

#include <gtest/gtest.h>

#include "platform/render/Renderer.h"

namespace {

class FontAtlasTest : public ::testing::Test {
 protected:
  static inline const platform::FontAtlas font{platform::Renderer::kFontFile, 32.0f};
};

TEST_F(FontAtlasTest, GlyphsScaleWithTheSizeAndSpacesDrawNothing) {
  ASSERT_FALSE(font.empty());
  EXPECT_NEAR(font.LineWidth("Bus 42", 40.0f), 2.0f * font.LineWidth("Bus 42", 20.0f), 1e-3f);
  const auto quads = font.LayOutLine("A B", 20.0f, {100.0f, 50.0f});
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_GE(quads[0].min.x, 99.0f);
  EXPECT_LT(quads[0].max.x, quads[1].min.x);
  EXPECT_LT(quads[0].min.y, 51.0f) << "a capital sits on the baseline";
  EXPECT_GT(quads[0].max.y, 60.0f) << "and rises above it (y up)";
  EXPECT_GT(quads[0].uvMin.y, quads[0].uvMax.y) << "the atlas's rows run down";
}

TEST_F(FontAtlasTest, UnknownAndMalformedCharactersDrawAsQuestionMarks) {
  const float question = font.LineWidth("?", 20.0f);
  EXPECT_NEAR(font.LineWidth("\xE6\xBC\xA2", 20.0f), question, 1e-4f);  // a CJK ideograph
  EXPECT_NEAR(font.LineWidth("\xFF", 20.0f), question, 1e-4f);
  EXPECT_NEAR(font.LineWidth("\xE2\x80", 20.0f), 2.0f * question, 1e-4f);  // cut short: per byte
  EXPECT_GT(font.LineWidth("\xE2\x80\x94", 20.0f), 0.0f);                  // an em dash is known
}

TEST(FontAtlasMissingTest, AMissingFontIsEmptyAndLaysOutNothing) {
  const platform::FontAtlas missing{"/nonexistent/font.ttf", 32.0f};
  EXPECT_TRUE(missing.empty());
  EXPECT_TRUE(missing.LayOutLine("Bus", 20.0f, {0, 0}).empty());
  EXPECT_FLOAT_EQ(missing.LineWidth("Bus", 20.0f), 0.0f);
}

}  // namespace
