// Draws the frame (step 7 of the frame loop): every screen camera by depth with a sun, a sky
// gradient and distance fog, the GPS ribbons, then the canvases on top.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/EngineModule.h"
#include "platform/render/MeshCache.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/UiPainter.h"

namespace platform {

class Camera;
class LineRenderer;
class MeshFilter;

struct Lighting {
  glm::vec3 towardsSun{0.35f, 0.85f, -0.4f};  // normalised on use
  glm::vec3 sunColor{0.8f, 0.77f, 0.7f};
  glm::vec3 ambient{0.34f, 0.37f, 0.44f};
  glm::vec3 skyZenith{0.3f, 0.52f, 0.86f};
  glm::vec3 skyHorizon{0.75f, 0.85f, 0.95f};  // also the fog's colour
  float fogDensity = 0.004f;                  // per metre
};

class Renderer : public EngineModule {
 public:
  static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // Needs the window's GL context current for its whole life. Draws at Canvas::screenSize(),
  // which the window keeps equal to its drawable size.
  explicit Renderer(const std::filesystem::path& fontFile = kFontFile);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void Draw() override;
  // The frame drawn last, four bytes a pixel, the bottom row first; read before the swap.
  struct Pixels {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;
  };
  Pixels ReadPixels() const;

  Lighting lighting;

 private:
  // What the active objects of every loaded scene give to draw this frame.
  struct Drawables {
    std::vector<Camera*> cameras;
    std::vector<MeshFilter*> meshes;
    std::vector<LineRenderer*> lines;
  };

  static Drawables Collect();
  void DrawView(const Camera& camera, const Drawables& drawables, glm::vec2 screen);
  void DrawSky(const glm::mat4& viewProjection, glm::vec3 eye);
  void DrawMeshes(const Camera& camera, const std::vector<MeshFilter*>& meshes,
                  const glm::mat4& viewProjection, glm::vec3 eye);
  void DrawLines(const Camera& camera, const std::vector<LineRenderer*>& lines,
                 const glm::mat4& viewProjection);

  ShaderProgram meshShader;
  ShaderProgram skyShader;
  ShaderProgram lineShader;
  MeshCache meshes;
  UiPainter ui;
  unsigned int emptyVertexArray = 0;  // core profile draws need one bound, even without inputs
  unsigned int lineVertexArray = 0;
  unsigned int lineVertexBuffer = 0;
};

}  // namespace platform
