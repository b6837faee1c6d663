// Draws the canvases' draw lists over the scene: images as tinted shapes or sprite textures
// (filled ones only up to their fill amount), run-time textures cut by a mask, and wrapped
// texts, batched until the texture or the clip rectangle changes.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/FontAtlas.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Sprite.h"

namespace platform {

class Canvas;
class Image;
class RawImage;
class Text;

class UiPainter {
 public:
  // The height the font's glyphs are baked at, large and drawn smaller: scaling down with linear
  // filtering stays legible. A headless check of text extents uses the same.
  static constexpr float kBakedFontHeight = 36.0f;

  // Needs the GL context current from construction to destruction.
  explicit UiPainter(const std::filesystem::path& fontFile);
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // The GL texture the renderer made under a name (a camera's target), 0 when there is none.
  using TextureLookup = std::function<unsigned int(const std::string& name)>;

  void Draw(const std::vector<Canvas*>& canvases, glm::vec2 screen,
            const TextureLookup& textureFor);

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
  };
  // Where a vertex samples: the solid texel, or its place in a rectangle the texture covers.
  struct UvMap {
    bool solid = true;
    Rect covered;
  };
  enum class Sampling { Coverage, Rgba };

  void AddImage(const Image& image, const Rect& rect, float scale);
  void AddRawImage(const RawImage& raw, const Rect& rect, float scale,
                   const TextureLookup& textureFor);
  void AddText(const Text& text, const Rect& rect, float scale);
  void AddShape(const Sprite* sprite, const Rect& rect, float scale, glm::vec4 color,
                const UvMap& uv);
  void AddConvex(const std::vector<glm::vec2>& outline, glm::vec4 color, const UvMap& uv);
  void AddRadial(const Rect& rect, float fill, glm::vec4 color, const UvMap& uv);
  void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color);
  Vertex At(glm::vec2 position, glm::vec4 color, const UvMap& uv) const;
  void Bind(unsigned int texture, Sampling sampling);
  void Flush();

  FontAtlas font;
  ShaderProgram shader;
  TextureCache textures;
  glm::vec2 solidTexel{0.5f};
  unsigned int vertexArray = 0;
  unsigned int vertexBuffer = 0;
  unsigned int fontTexture = 0;
  unsigned int boundTexture = 0;
  Sampling boundSampling = Sampling::Coverage;
  std::vector<Vertex> batch;
};

}  // namespace platform
