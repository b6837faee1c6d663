/*
 * Breaks text into lines measured with the font atlas and works out where each line's pen starts.
 * Place runs the whole path: BreakLines splits at newlines and hands each paragraph to
 * ParagraphBreaker if it wraps, BlockHeight sizes the result, and FirstBaseline and LineStart
 * align it. BestFit repeats the breaking at falling sizes until the block fits. Lines are views
 * into the caller's text, which must outlive them.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr char kSpace = ' ';

// The byte after the code point that starts at `i`.
std::size_t NextCodepointEnd(std::string_view text, std::size_t i) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a character is not cut in
  // half. For the two bytes C3 A9 at index 4 the result is 6.
  ++i;
  while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
    ++i;
  }
  return i;
}

// Wraps one paragraph that holds no newline. It is a short-lived helper: it keeps a reference to
// the font and fills the caller's vector. With every character 1 wide and a limit of 6, "aa bbb
// cc" gives "aa bbb" and then "cc".
class ParagraphBreaker {
 public:
  ParagraphBreaker(const FontAtlas& atlas, float height, float limit)
      : font(atlas), pixelHeight(height), maxWidth(limit) {}

  void Break(std::string_view paragraph, std::vector<TextLayout::Line>& lines) const {
    if (paragraph.empty()) {
      // An empty paragraph still yields a line, so a blank line in the text keeps its height.
      lines.push_back({paragraph, 0.0f});
      return;
    }
    for (std::size_t start = 0; start != std::string_view::npos;) {
      std::size_t end = WholeWordsEnd(paragraph, start);
      // No progress means that the next word alone is too wide, or that only spaces remain;
      // splitting by characters keeps the loop moving.
      if (end == start) {
        end = CharactersEnd(paragraph, start);
      }
      const std::string_view line = paragraph.substr(start, end - start);
      lines.push_back({line, Width(line)});
      // Drops the spaces at the wrap. When nothing else is left this is npos, which ends the loop.
      start = paragraph.find_first_not_of(kSpace, end);
    }
  }

 private:
  float Width(std::string_view text) const { return font.LineWidth(text, pixelHeight); }

  // The end of the longest run of whole words from `start` that fits; `start` when even the
  // first word does not.
  std::size_t WholeWordsEnd(std::string_view paragraph, std::size_t start) const {
    std::size_t fitted = start;
    while (fitted < paragraph.size()) {
      const std::size_t word = paragraph.find_first_not_of(kSpace, fitted);
      if (word == std::string_view::npos) {
        break;  // trailing spaces are no part of the line
      }
      const std::size_t wordEnd = std::min(paragraph.find(kSpace, word), paragraph.size());
      // Measures from the line's start rather than adding up words, so the spaces between them
      // count towards the limit.
      if (Width(paragraph.substr(start, wordEnd - start)) > maxWidth) {
        break;
      }
      fitted = wordEnd;
    }
    return fitted;
  }

  // The end of the most characters from `start` that fit, at least one, so a line always
  // advances even when a single character is wider than the rectangle.
  std::size_t CharactersEnd(std::string_view paragraph, std::size_t start) const {
    // The first character is taken without measuring, which guarantees the advance.
    std::size_t end = NextCodepointEnd(paragraph, start);
    while (end < paragraph.size()) {
      const std::size_t next = NextCodepointEnd(paragraph, end);
      if (Width(paragraph.substr(start, next - start)) > maxWidth) {
        break;
      }
      end = next;
    }
    return end;
  }

  const FontAtlas& font;
  float pixelHeight;
  float maxWidth;
};

// Splits at the same spaces and newlines as the line breaking does. Neighbouring separators only
// give empty pieces, which do not disturb the maximum.
float LongestWord(const FontAtlas& font, std::string_view text, float pixelHeight) {
  float longest = 0.0f;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
    longest = std::max(longest, font.LineWidth(text.substr(start, end - start), pixelHeight));
    start = end + 1;
  }
  return longest;
}

float FirstBaseline(TextAnchor alignment, const Rect& rect, float blockHeight, float ascent) {
  // This relies on the anchors being numbered row by row from the top, three to a row from left to
  // right. Value 5 gives row 1 and column 2: middle height, right aligned.
  const int row = static_cast<int>(alignment) / 3;
  const float top = row == 0   ? rect.max().y
                    : row == 1 ? rect.center().y + blockHeight / 2.0f
                               : rect.min.y + blockHeight;
  // With y up the baseline lies below the block's top. A block 40 high centred at y 50 has its top
  // at 70, and an ascent of 15 puts the baseline at 55.
  return top - ascent;
}

float LineStart(TextAnchor alignment, const Rect& rect, float lineWidth) {
  switch (static_cast<int>(alignment) % 3) {
    case 0:
      return rect.min.x;
    case 1:
      return rect.center().x - lineWidth / 2.0f;
    default:
      return rect.max().x - lineWidth;
  }
}

}  // namespace

std::vector<TextLayout::Line> TextLayout::BreakLines(const FontAtlas& font, std::string_view text,
                                                     float pixelHeight, float maxWidth) {
  // Zero is how Place asks for no wrapping; a negative, infinite or NaN width has the same effect.
  const bool wraps = maxWidth > 0.0f && std::isfinite(maxWidth);
  const ParagraphBreaker breaker(font, pixelHeight, maxWidth);
  std::vector<Line> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    const std::string_view paragraph =
        text.substr(start, end == std::string_view::npos ? end : end - start);
    if (wraps) {
      breaker.Break(paragraph, lines);
    } else {
      lines.push_back({paragraph, font.LineWidth(paragraph, pixelHeight)});
    }
    // Tested after the paragraph is added, so an empty text gives one line and a closing newline
    // gives a last empty one.
    if (end == std::string_view::npos) {
      return lines;
    }
    start = end + 1;
  }
}

float TextLayout::BlockHeight(const FontAtlas& font, float pixelHeight, std::size_t lines,
                              float lineSpacing) {
  // Zero lines count as one. Three lines have two gaps: ascent 15, descent 5 and line height 24 at
  // spacing 1 make 20 + 48 = 68.
  const float gaps = static_cast<float>(std::max<std::size_t>(lines, 1) - 1);
  return font.Ascent(pixelHeight) + font.Descent(pixelHeight) +
         font.LineHeight(pixelHeight) * lineSpacing * gaps;
}

std::vector<TextLayout::PlacedLine> TextLayout::Place(const FontAtlas& font, std::string_view text,
                                                      float pixelHeight, const Rect& rect,
                                                      TextAnchor alignment, bool wrap,
                                                      float lineSpacing) {
  const std::vector<Line> lines = BreakLines(font, text, pixelHeight, wrap ? rect.width() : 0.0f);
  const float blockHeight = BlockHeight(font, pixelHeight, lines.size(), lineSpacing);
  float baseline = FirstBaseline(alignment, rect, blockHeight, font.Ascent(pixelHeight));
  std::vector<PlacedLine> placed;
  placed.reserve(lines.size());
  for (const Line& line : lines) {
    placed.push_back({line.text, {LineStart(alignment, rect, line.width), baseline}});
    baseline -= font.LineHeight(pixelHeight) * lineSpacing;
  }
  return placed;
}

float TextLayout::BestFit(const FontAtlas& font, std::string_view text, const Rect& rect,
                          float maxHeight, float minHeight, float lineSpacing) {
  // The loop stops above minHeight, which is returned without being tested. From 24.7 down to 10
  // it tries 24, 23 and so on to 11.
  for (float height = std::floor(maxHeight); height > minHeight; height -= 1.0f) {
    // A size that must break a word is no fit while a smaller one keeps it whole.
    if (LongestWord(font, text, height) > rect.width()) {
      continue;
    }
    const std::vector<Line> lines = BreakLines(font, text, height, rect.width());
    if (BlockHeight(font, height, lines.size(), lineSpacing) <= rect.height()) {
      return height;
    }
  }
  return minHeight;
}

}  // namespace platform
