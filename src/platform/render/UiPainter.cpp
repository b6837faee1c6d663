/*
 * Turns the canvases' graphics into coloured triangles collected in one CPU-side batch and drawn
 * with a single shader. Draw sets the GL state and walks the items in list order, which is also
 * the painting order; the Add methods pick a texture with Bind and then append vertices. Queued
 * triangles are drawn with whatever state holds when Flush runs, so a change of texture, sampling
 * or scissor rectangle has to flush first. Positions are screen pixels with y up, and canvas
 * lengths such as font sizes and corner radii are multiplied by the canvas scale on the way.
 */
#include "platform/render/UiPainter.h"

#include <epoxy/gl.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string_view>

#include "platform/render/ShapeOutline.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

constexpr int kRadialSegments = 48;
// Pixels over which a shape's edge fades out, in place of multisampling.
constexpr float kFeather = 1.0f;
// A run-time texture that is not there yet: a dark screen rather than the tint's white.
constexpr glm::vec3 kMissingTexture{0.08f, 0.09f, 0.11f};

constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uScreen * vec4(aPosition, 0.0, 1.0);
}
)";

// One program for glyph coverage (alpha in the red channel) and colour textures, so a frame
// of UI needs no program switch.
constexpr std::string_view kFragmentShader = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uRgba;
layout(location = 0) out vec4 oColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  vec4 coverage = vec4(vColor.rgb, vColor.a * texel.r);
  oColor = mix(coverage, vColor * texel, uRgba);
}
)";

// Negative sizes are raised to 0, which lets nothing through, because glScissor rejects them with
// an error and would leave the previous rectangle in force.
void Scissor(const Rect& clip) {
  glScissor(static_cast<GLint>(std::floor(clip.min.x)), static_cast<GLint>(std::floor(clip.min.y)),
            static_cast<GLsizei>(std::ceil(std::max(clip.width(), 0.0f))),
            static_cast<GLsizei>(std::ceil(std::max(clip.height(), 0.0f))));
}

// The part of `rect` a filled image shows along its fill method's axis.
Rect FilledPart(const Rect& rect, FillMethod method, float fill) {
  Rect part = rect;
  // `min` stays put, so the part grows from the left or from the bottom: 200 pixels wide at a fill
  // of 0.25 leaves the left 50. Methods other than Horizontal cut the height; AddImage handles
  // Radial360 before it gets here.
  if (method == FillMethod::Horizontal) {
    part.size.x *= fill;
  } else {
    part.size.y *= fill;
  }
  return part;
}

}  // namespace

UiPainter::UiPainter(const std::filesystem::path& fontFile)
    : font(fontFile, kBakedFontHeight), shader(kVertexShader, kFragmentShader) {
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glEnableVertexAttribArray(0);
  // The attribute pointer records the buffer bound at this moment, so the vertex buffer must be
  // bound before these calls.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);

  glGenTextures(1, &fontTexture);
  glBindTexture(GL_TEXTURE_2D, fontTexture);
  // Rows of one-byte texels follow each other without padding; GL's default alignment of 4 would
  // misread a width that is not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Without a font the solid texel alone keeps images drawn.
  const std::vector<std::uint8_t> solid{255};
  // With an empty font, solidTexel keeps its default of (0.5, 0.5), the middle of a 1 by 1 texture
  // whose 255 reads as full coverage.
  const bool hasFont = !font.empty();
  if (hasFont) {
    solidTexel = font.solidTexel();
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, hasFont ? font.width() : 1, hasFont ? font.height() : 1, 0,
               GL_RED, GL_UNSIGNED_BYTE, hasFont ? font.pixels().data() : solid.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

UiPainter::~UiPainter() {
  glDeleteTextures(1, &fontTexture);
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteVertexArrays(1, &vertexArray);
}

void UiPainter::Draw(const std::vector<Canvas*>& canvases, glm::vec2 screen,
                     const TextureLookup& textureFor) {
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that the target's alpha is not weighted twice: 0.5 drawn
  // over an opaque pixel gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  shader.Use();
  shader.Set("uScreen", glm::ortho(0.0f, screen.x, 0.0f, screen.y));
  glActiveTexture(GL_TEXTURE0);
  // Other drawing may have changed the texture binding since the last frame. Forgetting the
  // remembered one makes the Bind below set both the texture and uRgba again.
  boundTexture = 0;
  Bind(fontTexture, Sampling::Coverage);
  glBindVertexArray(vertexArray);
  // The vertex array does not hold the GL_ARRAY_BUFFER binding, and the glBufferData in Flush
  // depends on it.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  Rect clip{glm::vec2(0.0f), screen};
  Scissor(clip);
  for (const Canvas* canvas : canvases) {
    const float scale = canvas->scaleFactor();
    for (const Canvas::DrawItem& item : canvas->drawList()) {
      const Graphic* graphic = item.graphic.Get();
      if (!graphic) {
        continue;
      }
      // What is queued belongs to the old rectangle, so it is drawn before the scissor moves.
      if (item.clip != clip) {
        Flush();
        clip = item.clip;
        Scissor(clip);
      }
      if (const auto* image = dynamic_cast<const Image*>(graphic)) {
        AddImage(*image, item.worldRect, scale);
      } else if (const auto* raw = dynamic_cast<const RawImage*>(graphic)) {
        AddRawImage(*raw, item.worldRect, scale, textureFor);
      } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
        AddText(*text, item.worldRect, scale);
      }
    }
  }
  // Draws the last batch while its scissor rectangle and vertex array are still in force.
  Flush();
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void UiPainter::AddImage(const Image& image, const Rect& rect, float scale) {
  const Sprite* sprite = image.sprite.get();
  const unsigned int file = sprite && sprite->texturePath ? textures.For(*sprite->texturePath) : 0u;
  // A sprite texture spans the whole rectangle, so a filled part shows its share of it.
  const UvMap uv = file != 0 ? UvMap{false, rect} : UvMap{};
  Bind(file != 0 ? file : fontTexture, file != 0 ? Sampling::Rgba : Sampling::Coverage);
  // A loaded texture is drawn on a plain rectangle; the sprite's shape is used only when there is
  // no texture.
  const Sprite* shape = file != 0 ? nullptr : sprite;
  const float fill = image.fillAmount();
  // A full image takes the ordinary path even when its type is Filled, which also keeps its shape;
  // the radial path works from the rectangle alone.
  if (image.type != ImageType::Filled || fill >= 1.0f) {
    AddShape(shape, rect, scale, image.drawnColor(), uv);
  } else if (image.fillMethod == FillMethod::Radial360) {
    AddRadial(rect, fill, image.drawnColor(), uv);
  } else {
    // The shape is fitted into the reduced rectangle, but `uv` still refers to the whole one: a
    // horizontal fill of 0.25 shows u from 0 to 0.25 instead of squeezing the picture.
    AddShape(shape, FilledPart(rect, image.fillMethod, fill), scale, image.drawnColor(), uv);
  }
}

void UiPainter::AddRawImage(const RawImage& raw, const Rect& rect, float scale,
                            const TextureLookup& textureFor) {
  // An empty std::function throws when called, so a missing lookup counts as a missing texture.
  const unsigned int texture = raw.texture.empty() || !textureFor ? 0u : textureFor(raw.texture);
  glm::vec4 color = raw.drawnColor();
  if (texture == 0) {
    // The graphic's own alpha is kept, so the placeholder fades along with it.
    color = glm::vec4(kMissingTexture, color.a);
  }
  Bind(texture != 0 ? texture : fontTexture, texture != 0 ? Sampling::Rgba : Sampling::Coverage);
  AddShape(raw.mask.get(), rect, scale, color, texture != 0 ? UvMap{false, rect} : UvMap{});
}

void UiPainter::AddText(const Text& text, const Rect& rect, float scale) {
  if (font.empty() || text.text.empty()) {
    return;
  }
  Bind(fontTexture, Sampling::Coverage);
  float size = static_cast<float>(text.fontSize) * scale;
  // The scaled font size becomes the upper limit of the search, and the scaled minimum its lower
  // one.
  if (text.bestFit) {
    size = TextLayout::BestFit(font, text.text, rect, size,
                               static_cast<float>(text.minFontSize) * scale, text.lineSpacing);
  }
  const std::vector<TextLayout::PlacedLine> lines =
      TextLayout::Place(font, text.text, size, rect, text.alignment, text.wrap, text.lineSpacing);
  const auto addGlyphs = [&](glm::vec2 offset, glm::vec4 color) {
    for (const TextLayout::PlacedLine& line : lines) {
      for (const FontAtlas::Quad& quad : font.LayOutLine(line.text, size, line.origin + offset)) {
        AddQuad(quad.min, quad.max, quad.uvMin, quad.uvMax, color);
      }
    }
  };
  const glm::vec4 color = text.drawnColor();
  // The shadow is queued first so that the text lands on top of it. Its alpha is multiplied by the
  // text's, so they fade together: 0.5 and 0.5 give 0.25.
  if (text.shadowColor.a > 0.0f) {
    addGlyphs(text.shadowOffset * scale, text.shadowColor * glm::vec4(1, 1, 1, color.a));
  }
  addGlyphs(glm::vec2(0.0f), color);
}

void UiPainter::AddShape(const Sprite* sprite, const Rect& rect, float scale, glm::vec4 color,
                         const UvMap& uv) {
  // A fill of 0 ends here, since its part has no width or height.
  if (rect.width() <= 0.0f || rect.height() <= 0.0f) {
    return;
  }
  if (!sprite || sprite->shape == SpriteShape::Rectangle) {
    const Vertex corners[4] = {At(rect.min, color, uv), At({rect.max().x, rect.min.y}, color, uv),
                               At(rect.max(), color, uv),
                               At({rect.min.x, rect.max().y}, color, uv)};
    batch.insert(batch.end(),
                 {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
    return;
  }
  AddConvex(ShapeOutline::Of(sprite->shape, rect, sprite->cornerRadius * scale), color, uv);
}

// A fan from the centre, and a thin rim fading to transparent so edges do not stair-step.
void UiPainter::AddConvex(const std::vector<glm::vec2>& outline, glm::vec4 color, const UvMap& uv) {
  // The mean of the corners lies inside a convex outline, which the fan relies on. The outline
  // must not be empty, as the sum is divided by its size.
  glm::vec2 centre(0.0f);
  for (const glm::vec2& point : outline) {
    centre += point;
  }
  centre /= static_cast<float>(outline.size());
  // The rim keeps the colour and drops only the alpha; fading to transparent black would darken
  // the edge.
  const glm::vec4 clear{color.r, color.g, color.b, 0.0f};
  const Vertex middle = At(centre, color, uv);
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i];
    const glm::vec2 b = outline[(i + 1) % outline.size()];
    const glm::vec2 outA = a + glm::normalize(a - centre) * kFeather;
    const glm::vec2 outB = b + glm::normalize(b - centre) * kFeather;
    const Vertex edgeA = At(a, color, uv);
    const Vertex edgeB = At(b, color, uv);
    const Vertex rimA = At(outA, clear, uv);
    const Vertex rimB = At(outB, clear, uv);
    // Nine vertices per side: one triangle of the fan, then two that make up the rim strip between
    // the edge and its copy pushed outwards by kFeather.
    batch.insert(batch.end(), {middle, edgeA, edgeB, edgeA, rimA, rimB, edgeA, rimB, edgeB});
  }
}

// A pie from the top, clockwise: rays from the centre cut at the rectangle's border.
void UiPainter::AddRadial(const Rect& rect, float fill, glm::vec4 color, const UvMap& uv) {
  if (rect.width() <= 0.0f || rect.height() <= 0.0f) {
    return;
  }
  const glm::vec2 centre = rect.center();
  const glm::vec2 half = rect.size * 0.5f;
  // Sine for x and cosine for y put angle 0 at the top and turn clockwise. The ray stops at
  // whichever border it meets first: in a 100 by 60 rectangle at 45 degrees, toX is about 70.7 and
  // toY about 42.4, so it ends on the top edge at (30, 30) from the centre. A ray almost parallel
  // to a border gets INFINITY for it, avoiding a division by nearly zero.
  const auto edgeAt = [&](float angle) {
    const glm::vec2 ray{std::sin(angle), std::cos(angle)};
    const float toX = std::abs(ray.x) > 1e-6f ? half.x / std::abs(ray.x) : INFINITY;
    const float toY = std::abs(ray.y) > 1e-6f ? half.y / std::abs(ray.y) : INFINITY;
    return centre + ray * std::min(toX, toY);
  };
  // Rounding up keeps a step at 7.5 degrees or less: a fill of 0.3 gives 14.4, hence 15 steps of
  // 7.2 degrees.
  const int segments = std::max(1, static_cast<int>(std::ceil(fill * kRadialSegments)));
  const float sweep = fill * glm::two_pi<float>();
  for (int i = 0; i < segments; ++i) {
    const float from = sweep * static_cast<float>(i) / static_cast<float>(segments);
    const float to = sweep * static_cast<float>(i + 1) / static_cast<float>(segments);
    batch.insert(batch.end(),
                 {At(centre, color, uv), At(edgeAt(from), color, uv), At(edgeAt(to), color, uv)});
  }
}

void UiPainter::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                        glm::vec4 color) {
  const Vertex lowerLeft{min, uvMin, color};
  const Vertex lowerRight{{max.x, min.y}, {uvMax.x, uvMin.y}, color};
  const Vertex upperRight{max, uvMax, color};
  const Vertex upperLeft{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
  batch.insert(batch.end(), {lowerLeft, lowerRight, upperRight, lowerLeft, upperRight, upperLeft});
}

// Solid vertices share one uv, so their triangles sample a single texel and show the plain colour.
// Otherwise the position is taken relative to the covered rectangle: with min (100, 50) and size
// (200, 100), the point (150, 100) gets uv (0.25, 0.5). Rim points just outside the rectangle fall
// slightly beyond 0 to 1.
UiPainter::Vertex UiPainter::At(glm::vec2 position, glm::vec4 color, const UvMap& uv) const {
  if (uv.solid) {
    return {position, solidTexel, color};
  }
  return {position, (position - uv.covered.min) / uv.covered.size, color};
}

// Call this before appending vertices. The flush has to precede the changes, because the queued
// vertices were meant for the previous texture and uRgba value.
void UiPainter::Bind(unsigned int texture, Sampling sampling) {
  if (texture == boundTexture && sampling == boundSampling) {
    return;
  }
  Flush();
  boundTexture = texture;
  boundSampling = sampling;
  glBindTexture(GL_TEXTURE_2D, texture);
  shader.Set("uRgba", sampling == Sampling::Rgba ? 1.0f : 0.0f);
}

void UiPainter::Flush() {
  if (batch.empty()) {
    return;
  }
  // Fresh storage on each flush spares the driver from waiting for earlier draws that still read
  // the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(Vertex)),
               batch.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
  // Clearing keeps the vector's capacity, so later batches can reuse the memory.
  batch.clear();
}

}  // namespace platform
