// Breaking texts into lines with the real DejaVu font: word wrap, long words, newlines, the nine
// alignments of a block, and shrinking to fit.
#include "platform/render/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace platform {
namespace {

// Checks line breaking, block placement and best fit against widths and heights measured from the
// font itself, so few glyph sizes are written down as numbers. The wrapping tests go through the
// fixture's Lines and Width, which both use kSize and so agree on what fits. The placement and
// shrinking tests call TextLayout directly and compare with the font's ascent and line height. The
// tests share one constant atlas.
constexpr float kSize = 20.0f;

class TextLayoutTest : public ::testing::Test {
 protected:
  // Copies each line's text into its own string so that a result compares with a plain list; the
  // line widths are dropped here.
  static std::vector<std::string> Lines(std::string_view text, float maxWidth) {
    std::vector<std::string> lines;
    for (const TextLayout::Line& line : TextLayout::BreakLines(font, text, kSize, maxWidth)) {
      lines.emplace_back(line.text);
    }
    return lines;
  }
  static float Width(std::string_view text) { return font.LineWidth(text, kSize); }

  static inline const FontAtlas font{Renderer::kFontFile, 32.0f};
};

using Strings = std::vector<std::string>;

TEST_F(TextLayoutTest, WrapsAtTheLastWordThatFitsAndDropsTheSpacesThere) {
  ASSERT_FALSE(font.empty());
  // Both expected lines fit this width, and the assertion below proves a third word does not, so
  // the break after "stop" is forced.
  const float twoWords = std::max(Width("Next stop"), Width("Main Square"));
  ASSERT_GT(Width("Next stop Main"), twoWords);
  struct Case {
    const char* text;
    float maxWidth;
    Strings lines;
  };
  // Spaces at a break or at the end vanish, and an empty text still gives one empty line rather
  // than none.
  const std::vector<Case> cases{
      {"Next stop Main Square", twoWords, {"Next stop", "Main Square"}},
      {"Next stop Main Square", Width("Next stop") - 1.0f, {"Next", "stop", "Main", "Square"}},
      {"Next   stop", Width("Next"), {"Next", "stop"}},
      {"Next stop  ", 1000.0f, {"Next stop"}},
      {"Next stop Main Square", 0.0f, {"Next stop Main Square"}},  // no width: no wrapping
      {"", 100.0f, {""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lines(c.text, c.maxWidth), c.lines) << '"' << c.text << "\" in " << c.maxWidth;
  }
  // The reported width must be that of the text left after the spaces are dropped, not of the text
  // as scanned.
  for (const TextLayout::Line& line : TextLayout::BreakLines(font, "Next stop Main", kSize, 90)) {
    EXPECT_LE(line.width, 90.0f) << line.text;
    EXPECT_FLOAT_EQ(line.width, Width(line.text));
  }
}

TEST_F(TextLayoutTest, BreaksAWordWiderThanALineBetweenCharacters) {
  // One unit short of the whole word, so only its last letter moves down; the assertion shows that
  // letter has room for "go" beside it.
  const float limit = Width("Busline") - 1.0f;
  ASSERT_LT(Width("e go"), limit);
  EXPECT_EQ(Lines("Busline go", limit), (Strings{"Buslin", "e go"}))
      << "the rest of a broken word starts the next line";
  // No W fits in one unit, yet each line must take a character or breaking would never advance.
  EXPECT_EQ(Lines("WWW", 1.0f), (Strings{"W", "W", "W"})) << "at least one character a line";
  // Two characters of two bytes each, with room for one and a bit: the cut must fall after byte
  // two.
  EXPECT_EQ(Lines("\xC3\xA9\xC3\xA9", Width("\xC3\xA9") + 0.5f), (Strings{"\xC3\xA9", "\xC3\xA9"}))
      << "never inside a UTF-8 sequence";
}

TEST_F(TextLayoutTest, NewlinesAlwaysBreakAndKeepEmptyLines) {
  EXPECT_EQ(Lines("Coins\n\n250", 1000.0f), (Strings{"Coins", "", "250"}));
  // A width of zero turns off wrapping but not newlines.
  EXPECT_EQ(Lines("Coins\n250", 0.0f), (Strings{"Coins", "250"}));
  EXPECT_EQ(Lines("Ride complete\nBonus", Width("complete")),
            (Strings{"Ride", "complete", "Bonus"}));
}

TEST_F(TextLayoutTest, PlacesTheBlockByEachOfTheNineAlignments) {
  const Rect rect{{100.0f, 200.0f}, {400.0f, 300.0f}};
  const float ascent = font.Ascent(kSize);
  const float block = TextLayout::BlockHeight(font, kSize, 2, 1.0f);
  const float wide = Width("Fuel");
  // The quotient by 3 picks top, middle or bottom and the remainder left, centre or right: 5 gives
  // 1 and 2, middle right.
  for (int anchor = 0; anchor < 9; ++anchor) {
    const auto alignment = static_cast<TextAnchor>(anchor);
    const auto lines = TextLayout::Place(font, "Fuel\nLow fuel", kSize, rect, alignment, true, 1);
    ASSERT_EQ(lines.size(), 2u);
    // An origin lies on the baseline and y grows upwards, so the block's top is one ascent above
    // the first origin.
    const float top = lines[0].origin.y + ascent;
    const float bottom = top - block;
    switch (anchor / 3) {
      case 0:
        EXPECT_NEAR(top, rect.max().y, 1e-3f) << anchor;
        break;
      case 1:
        EXPECT_NEAR((top + bottom) / 2.0f, rect.center().y, 1e-3f) << anchor;
        break;
      default:
        EXPECT_NEAR(bottom, rect.min.y, 1e-3f) << anchor;
    }
    const float expectedX = anchor % 3 == 0   ? rect.min.x
                            : anchor % 3 == 1 ? rect.center().x - wide / 2.0f
                                              : rect.max().x - wide;
    // Each line is aligned by its own width: "Fuel" is placed by its own, not by that of the
    // longer line below it.
    EXPECT_NEAR(lines[0].origin.x, expectedX, 1e-3f) << anchor;
    EXPECT_NEAR(lines[0].origin.y - lines[1].origin.y, font.LineHeight(kSize), 1e-3f);
  }
}

TEST_F(TextLayoutTest, BestFitShrinksUntilTheWrappedBlockFits) {
  const Rect box{{0.0f, 0.0f}, {120.0f, 60.0f}};
  const std::string text = "Watch a video to refill the tank";
  const float fitted = TextLayout::BestFit(font, text, box, 40.0f, 8.0f, 1.0f);
  EXPECT_LT(fitted, 40.0f);
  EXPECT_GT(fitted, 8.0f);
  const auto lines = TextLayout::BreakLines(font, text, fitted, box.width());
  EXPECT_LE(TextLayout::BlockHeight(font, fitted, lines.size(), 1.0f), box.height());
  // One unit more must overflow, which pins the result to within a unit of the largest size.
  EXPECT_GT(TextLayout::BlockHeight(font, fitted + 1.0f,
                                    TextLayout::BreakLines(font, text, fitted + 1, 120).size(), 1),
            box.height())
      << "the largest size that fits";
  // A text that already fits keeps the maximum size.
  EXPECT_FLOAT_EQ(TextLayout::BestFit(font, "OK", box, 30.0f, 8.0f, 1.0f), 30.0f);
  const Rect round{{0.0f, 0.0f}, {68.0f, 76.0f}};
  const float whole = TextLayout::BestFit(font, "Respawn", round, 28.0f, 8.0f, 1.0f);
  EXPECT_LE(font.LineWidth("Respawn", whole), round.width())
      << "shrinks rather than breaking the word into two lines that would also fit";
  // Even the minimum size overflows this box; the result stops at 8 instead of going lower.
  EXPECT_FLOAT_EQ(TextLayout::BestFit(font, text, {{0, 0}, {10, 5}}, 30.0f, 8.0f, 1.0f), 8.0f);
}

}  // namespace
}  // namespace platform
