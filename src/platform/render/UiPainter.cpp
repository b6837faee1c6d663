#include "platform/render/UiPainter.h"

#include <epoxy/gl.h>

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string_view>

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

// Baked large and drawn smaller: scaling down with linear filtering stays legible.
constexpr float kBakedFontHeight = 36.0f;
constexpr int kRadialSegments = 48;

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

constexpr std::string_view kFragmentShader = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uCoverage;
layout(location = 0) out vec4 oColor;
void main() {
  oColor = vec4(vColor.rgb, vColor.a * texture(uCoverage, vUv).r);
}
)";

// The height of the first line's baseline for a block of text placed by its alignment.
float FirstBaseline(TextAnchor alignment, const Rect& rect, float blockHeight, float ascent) {
  const int row = static_cast<int>(alignment) / 3;
  const float top = row == 0   ? rect.max().y
                    : row == 1 ? rect.center().y + blockHeight / 2.0f
                               : rect.min.y + blockHeight;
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

void Scissor(const Rect& clip) {
  glScissor(static_cast<GLint>(std::floor(clip.min.x)), static_cast<GLint>(std::floor(clip.min.y)),
            static_cast<GLsizei>(std::ceil(std::max(clip.width(), 0.0f))),
            static_cast<GLsizei>(std::ceil(std::max(clip.height(), 0.0f))));
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) {
      return lines;
    }
    start = end + 1;
  }
}

}  // namespace

UiPainter::UiPainter(const std::filesystem::path& fontFile)
    : font(fontFile, kBakedFontHeight), shader(kVertexShader, kFragmentShader) {
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);

  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Without a font the solid texel alone keeps images drawn.
  const std::vector<std::uint8_t> solid{255};
  const bool hasFont = !font.empty();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, hasFont ? font.width() : 1, hasFont ? font.height() : 1, 0,
               GL_RED, GL_UNSIGNED_BYTE, hasFont ? font.pixels().data() : solid.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

UiPainter::~UiPainter() {
  glDeleteTextures(1, &texture);
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteVertexArrays(1, &vertexArray);
}

void UiPainter::Draw(const std::vector<Canvas*>& canvases, glm::vec2 screen,
                     [[maybe_unused]] const TextureLookup& textureFor) {
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  shader.Use();
  shader.Set("uScreen", glm::ortho(0.0f, screen.x, 0.0f, screen.y));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  Rect clip{glm::vec2(0.0f), screen};
  Scissor(clip);
  for (const Canvas* canvas : canvases) {
    for (const Canvas::DrawItem& item : canvas->drawList()) {
      const Graphic* graphic = item.graphic.Get();
      if (!graphic) {
        continue;
      }
      if (item.clip != clip) {
        Flush();
        clip = item.clip;
        Scissor(clip);
      }
      if (const auto* image = dynamic_cast<const Image*>(graphic)) {
        AddImage(*image, item.worldRect);
      } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
        AddText(*text, item.worldRect, canvas->scaleFactor());
      }
    }
  }
  Flush();
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void UiPainter::AddImage(const Image& image, const Rect& rect) {
  const glm::vec2 solid = font.empty() ? glm::vec2(0.5f) : font.solidTexel();
  if (image.type != ImageType::Filled || image.fillAmount() >= 1.0f) {
    AddQuad(rect.min, rect.max(), solid, solid, image.color);
    return;
  }
  const float fill = image.fillAmount();
  switch (image.fillMethod) {
    case FillMethod::Horizontal:
      AddQuad(rect.min, {rect.min.x + rect.width() * fill, rect.max().y}, solid, solid,
              image.color);
      break;
    case FillMethod::Vertical:
      AddQuad(rect.min, {rect.max().x, rect.min.y + rect.height() * fill}, solid, solid,
              image.color);
      break;
    case FillMethod::Radial360:
      AddRadial(rect, fill, image.color);
      break;
  }
}

// A pie from the top, clockwise: rays from the centre cut at the rectangle's border.
void UiPainter::AddRadial(const Rect& rect, float fill, glm::vec4 color) {
  const glm::vec2 centre = rect.center();
  const glm::vec2 half = rect.size * 0.5f;
  const auto edgeAt = [&](float angle) {
    const glm::vec2 ray{std::sin(angle), std::cos(angle)};
    const float toX = std::abs(ray.x) > 1e-6f ? half.x / std::abs(ray.x) : INFINITY;
    const float toY = std::abs(ray.y) > 1e-6f ? half.y / std::abs(ray.y) : INFINITY;
    return centre + ray * std::min(toX, toY);
  };
  const int segments = std::max(1, static_cast<int>(std::ceil(fill * kRadialSegments)));
  const float sweep = fill * glm::two_pi<float>();
  for (int i = 0; i < segments; ++i) {
    const float from = sweep * static_cast<float>(i) / static_cast<float>(segments);
    const float to = sweep * static_cast<float>(i + 1) / static_cast<float>(segments);
    AddTriangle(centre, edgeAt(from), edgeAt(to), color);
  }
}

void UiPainter::AddText(const Text& text, const Rect& rect, float scale) {
  if (font.empty() || text.text.empty()) {
    return;
  }
  const float size = static_cast<float>(text.fontSize) * scale;
  const std::vector<std::string_view> lines = Lines(text.text);
  const float lineHeight = font.LineHeight(size);
  const float blockHeight =
      font.Ascent(size) + font.Descent(size) + lineHeight * static_cast<float>(lines.size() - 1);
  float baseline = FirstBaseline(text.alignment, rect, blockHeight, font.Ascent(size));
  for (std::string_view line : lines) {
    const glm::vec2 origin{LineStart(text.alignment, rect, font.LineWidth(line, size)), baseline};
    for (const FontAtlas::Quad& quad : font.LayOutLine(line, size, origin)) {
      AddQuad(quad.min, quad.max, quad.uvMin, quad.uvMax, text.color);
    }
    baseline -= lineHeight;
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

void UiPainter::AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) {
  const glm::vec2 solid = font.empty() ? glm::vec2(0.5f) : font.solidTexel();
  batch.insert(batch.end(), {{a, solid, color}, {b, solid, color}, {c, solid, color}});
}

void UiPainter::Flush() {
  if (batch.empty()) {
    return;
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(Vertex)),
               batch.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
  batch.clear();
}

}  // namespace platform
