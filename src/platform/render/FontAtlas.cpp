/*
 * Bakes a font once, in the constructor, into one coverage bitmap and a table of glyphs by code
 * point, then serves text layout from that table. LayOutLine and LineWidth both decode UTF-8 with
 * NextCodepoint and look glyphs up through Find, so they agree on fallbacks and advances. Glyph
 * sizes are stored at the baked height and scaled on use, while the line metrics are stored per
 * pixel of height. A failed bake leaves the table empty, and layout then yields no quads and zero
 * width.
 */
#include "platform/render/FontAtlas.h"

#include <spdlog/spdlog.h>
#include <stb_truetype.h>

#include <array>
#include <fstream>
#include <iterator>

namespace platform {

namespace {

// What the game's texts use in every language it speaks: ASCII, Latin-1 and Latin Extended-A
// (French's "œ"), dashes, quotes, the ellipsis and the narrow no-break space, the euro sign.
struct CodeRange {
  char32_t first;
  int count;
};
// Each entry is a first code point and a count: {0x2010, 0x20} covers U+2010 to U+202F.
constexpr std::array<CodeRange, 5> kRanges{
    {{32, 95}, {160, 96}, {0x100, 0x80}, {0x2010, 0x20}, {0x20AC, 1}}};
constexpr char32_t kMissing = U'?';
// Lies outside kRanges, so Find turns malformed input into "?".
constexpr char32_t kInvalid = 0xFFFD;
// The rows under the packed glyphs are fully covered: the solid texel lives there.
constexpr int kSolidRows = 2;

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
  // A file that cannot be opened gives an empty vector, which the constructor takes as failure.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Decodes one code point and advances `i`; malformed input reads as U+FFFD, one byte at a time.
char32_t NextCodepoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) {
    return lead;
  }
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  // A stray continuation byte or a sequence cut off by the end of the text uses up only its lead
  // byte.
  if (extra < 0 || i + static_cast<std::size_t>(extra) > text.size()) {
    return kInvalid;
  }
  // Keeps the lead byte's payload bits. For E2 82 AC the mask is 0x0F, leaving 2; the next two
  // bytes add 0x02 and 0x2C, which makes 0x20AC.
  char32_t value = lead & (0x3Fu >> extra);
  for (int k = 0; k < extra; ++k) {
    const auto next = static_cast<unsigned char>(text[i]);
    // The offending byte stays unread and starts the next code point.
    if ((next & 0xC0) != 0x80) {
      return kInvalid;
    }
    value = (value << 6) | (next & 0x3Fu);
    ++i;
  }
  return value;
}

}  // namespace

FontAtlas::FontAtlas(const std::filesystem::path& fontFile, float bakedPixelHeight)
    : bakedHeight(bakedPixelHeight) {
  const std::vector<std::uint8_t> font = ReadFile(fontFile);
  if (font.empty() || !Bake(font)) {
    spdlog::error("font \"{}\" cannot be read or baked; texts will not be drawn",
                  fontFile.string());
    // Bake may fail after filling in some glyphs; clearing them makes empty() true.
    glyphs.clear();
  }
}

bool FontAtlas::Bake(const std::vector<std::uint8_t>& font) {
  stbtt_fontinfo info;
  if (stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0)) == 0) {
    return false;
  }
  int ascender = 0;
  int descender = 0;
  int gap = 0;
  stbtt_GetFontVMetrics(&info, &ascender, &descender, &gap);
  const float perPixel = stbtt_ScaleForPixelHeight(&info, 1.0f);
  ascent = static_cast<float>(ascender) * perPixel;
  // The font gives the descender as a negative number below the baseline.
  descent = static_cast<float>(-descender) * perPixel;
  lineHeight = static_cast<float>(ascender - descender + gap) * perPixel;

  const int packedRows = atlasHeight - kSolidRows;
  coverage.assign(static_cast<std::size_t>(atlasWidth * atlasHeight), 0);
  std::fill(coverage.begin() + packedRows * atlasWidth, coverage.end(), std::uint8_t{255});
  stbtt_pack_context pack;
  // The packer is told of packedRows only, so it neither clears nor fills the solid rows beneath.
  if (stbtt_PackBegin(&pack, coverage.data(), atlasWidth, packedRows, atlasWidth, 1, nullptr) ==
      0) {
    return false;
  }
  // Horizontal oversampling keeps small sizes crisp in half the atlas space of both axes.
  stbtt_PackSetOversampling(&pack, 2, 1);
  bool packed = true;
  for (const CodeRange& range : kRanges) {
    std::vector<stbtt_packedchar> baked(static_cast<std::size_t>(range.count));
    // Once a range fails the later ones are not packed, and the result stays false.
    packed = packed &&
             stbtt_PackFontRange(&pack, font.data(), 0, bakedHeight, static_cast<int>(range.first),
                                 range.count, baked.data()) != 0;
    for (int k = 0; k < range.count; ++k) {
      const stbtt_packedchar& c = baked[static_cast<std::size_t>(k)];
      const char32_t codepoint = range.first + static_cast<char32_t>(k);
      const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
      // Index 0 means the font lacks the character; leaving it out of the table lets Find fall
      // back to "?".
      if (index != 0) {
        glyphs[codepoint] = {{c.x0, c.y0},     {c.x1, c.y1},
                             {c.xoff, c.yoff}, {c.xoff2, c.yoff2},
                             c.xadvance,       stbtt_IsGlyphEmpty(&info, index) == 0};
      }
    }
  }
  stbtt_PackEnd(&pack);
  return packed;
}

glm::vec2 FontAtlas::solidTexel() const {
  // The centre of the bottom-left texel, v = 1023.5 / 1024, which lies in the solid rows.
  return {0.5f / static_cast<float>(atlasWidth),
          (static_cast<float>(atlasHeight) - 0.5f) / static_cast<float>(atlasHeight)};
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t codepoint) const {
  if (auto found = glyphs.find(codepoint); found != glyphs.end()) {
    return &found->second;
  }
  // Null only if the font has no "?" either, or nothing was baked.
  auto missing = glyphs.find(kMissing);
  return missing != glyphs.end() ? &missing->second : nullptr;
}

std::vector<FontAtlas::Quad> FontAtlas::LayOutLine(std::string_view utf8, float pixelHeight,
                                                   glm::vec2 origin) const {
  std::vector<Quad> quads;
  const float scale = pixelHeight / bakedHeight;
  const glm::vec2 texel{1.0f / static_cast<float>(atlasWidth),
                        1.0f / static_cast<float>(atlasHeight)};
  float pen = origin.x;
  for (std::size_t i = 0; i < utf8.size();) {
    const Glyph* glyph = Find(NextCodepoint(utf8, i));
    if (!glyph) {
      continue;
    }
    // With origin.y 100, scale 0.5 and baked offsets from -30 to 4, the quad spans y 98 to 115;
    // its v coordinates swap ends to match.
    if (glyph->drawn) {
      // Baked y runs down from the baseline; the UI's runs up.
      quads.push_back({{pen + glyph->offsetMin.x * scale, origin.y - glyph->offsetMax.y * scale},
                       {pen + glyph->offsetMax.x * scale, origin.y - glyph->offsetMin.y * scale},
                       glm::vec2(glyph->atlasMin.x, glyph->atlasMax.y) * texel,
                       glm::vec2(glyph->atlasMax.x, glyph->atlasMin.y) * texel});
    }
    // Outside the check above, so blanks still move the pen.
    pen += glyph->advance * scale;
  }
  return quads;
}

float FontAtlas::LineWidth(std::string_view utf8, float pixelHeight) const {
  float width = 0.0f;
  for (std::size_t i = 0; i < utf8.size();) {
    if (const Glyph* glyph = Find(NextCodepoint(utf8, i))) {
      width += glyph->advance;
    }
  }
  return width * pixelHeight / bakedHeight;
}

}  // namespace platform
