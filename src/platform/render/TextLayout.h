// Breaks a text into lines that fit a width and places them in a rectangle by its alignment.
// CPU only and separate from drawing, so line breaking is checked headless with the real font.
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/FontAtlas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace platform {

class TextLayout {
 public:
  struct Line {
    std::string_view text;  // a view into the laid-out text
    float width = 0.0f;
  };
  struct PlacedLine {
    std::string_view text;
    glm::vec2 origin;  // where the pen starts, on the baseline (y up)
  };

  // Lines at "\n" and, when `maxWidth` is positive and finite, at the spaces before a word
  // that would pass it; a word wider than a whole line is broken between characters. The
  // spaces at a wrap are dropped.
  static std::vector<Line> BreakLines(const FontAtlas& font, std::string_view text,
                                      float pixelHeight, float maxWidth);
  // The lines of `text` at `pixelHeight`, wrapped to the rectangle when `wrap`, as a block
  // placed in `rect` by `alignment`; `lineSpacing` scales the distance between baselines.
  static std::vector<PlacedLine> Place(const FontAtlas& font, std::string_view text,
                                       float pixelHeight, const Rect& rect, TextAnchor alignment,
                                       bool wrap, float lineSpacing);
  // The largest whole pixel height from `maxHeight` down to `minHeight` at which the wrapped
  // text fits inside `rect` without breaking a word; `minHeight` when none does.
  static float BestFit(const FontAtlas& font, std::string_view text, const Rect& rect,
                       float maxHeight, float minHeight, float lineSpacing);
  // From the top of the first line to the bottom of the last.
  static float BlockHeight(const FontAtlas& font, float pixelHeight, std::size_t lines,
                           float lineSpacing);
};

}  // namespace platform
