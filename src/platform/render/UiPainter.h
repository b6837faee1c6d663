// Draws the canvases' draw lists over the scene: images as tinted rectangles (filled ones only
// up to their fill amount) and texts, in one batch per clip rectangle.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/FontAtlas.h"
#include "platform/render/ShaderProgram.h"
#include "platform/ui/Rect.h"

namespace platform {

class Canvas;
class Image;
class Text;

class UiPainter {
 public:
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

  void AddImage(const Image& image, const Rect& rect);
  void AddRadial(const Rect& rect, float fill, glm::vec4 color);
  void AddText(const Text& text, const Rect& rect, float scale);
  void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color);
  void AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color);
  void Flush();

  FontAtlas font;
  ShaderProgram shader;
  unsigned int vertexArray = 0;
  unsigned int vertexBuffer = 0;
  unsigned int texture = 0;
  std::vector<Vertex> batch;
};

}  // namespace platform
