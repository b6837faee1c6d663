// The glyphs of one TrueType font baked into a coverage bitmap, and the layout of a line of
// UTF-8 text into textured quads. CPU only: the renderer uploads the bitmap.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

class FontAtlas {
 public:
  // In y-up pixels, with the texture coordinates of its lower-left and upper-right corners.
  struct Quad {
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 uvMin;
    glm::vec2 uvMax;
  };

  // Logs and stays empty when the font cannot be read or baked: texts are then not drawn and
  // the game goes on.
  FontAtlas(const std::filesystem::path& fontFile, float bakedPixelHeight);

  bool empty() const { return glyphs.empty(); }
  int width() const { return atlasWidth; }
  int height() const { return atlasHeight; }
  // One byte of coverage per texel, the top row first.
  const std::vector<std::uint8_t>& pixels() const { return coverage; }
  // Texture coordinates of a fully covered texel, so solid rectangles share the text's texture.
  glm::vec2 solidTexel() const;

  // Quads of one line drawn `pixelHeight` tall, the pen starting at `origin` on the baseline.
  // A character the font lacks is drawn as "?".
  std::vector<Quad> LayOutLine(std::string_view utf8, float pixelHeight, glm::vec2 origin) const;
  float LineWidth(std::string_view utf8, float pixelHeight) const;
  // Above the baseline, below it (positive), and from one baseline to the next.
  float Ascent(float pixelHeight) const { return ascent * pixelHeight; }
  float Descent(float pixelHeight) const { return descent * pixelHeight; }
  float LineHeight(float pixelHeight) const { return lineHeight * pixelHeight; }

 private:
  // Baked at `bakedHeight`, in atlas texels and pixels from the pen.
  struct Glyph {
    glm::vec2 atlasMin;
    glm::vec2 atlasMax;
    glm::vec2 offsetMin;  // y down from the baseline, as baked
    glm::vec2 offsetMax;
    float advance;
    bool drawn;  // false for blanks, which only move the pen
  };

  const Glyph* Find(char32_t codepoint) const;
  bool Bake(const std::vector<std::uint8_t>& font);

  float bakedHeight;
  int atlasWidth = 1024;
  int atlasHeight = 1024;
  std::vector<std::uint8_t> coverage;
  std::unordered_map<char32_t, Glyph> glyphs;
  // Per pixel of height.
  float ascent = 0.8f;
  float descent = 0.2f;
  float lineHeight = 1.2f;
};

}  // namespace platform
