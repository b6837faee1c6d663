// Draws the frame (step 7 of the frame loop): the render-target cameras (the minimap) into their
// textures, then every screen camera by depth with the active scene's sun and its shadows, the
// lamps near the view, a sky gradient and distance fog, the GPS ribbons, and the canvases on top.
// The graphics settings say what that may cost: the 3D view may be drawn below the window's
// resolution (its scale may change from frame to frame) and is filled into the window through
// an anti-aliasing pass, while the canvases are always drawn at the window's own resolution. The
// copies of a mesh that a pass draws alike (a crowd's limbs, a street of cars) are one instanced
// draw, each in its own place and colour, so a draw costs the same however many copies it holds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/EngineModule.h"
#include "platform/core/SceneLighting.h"
#include "platform/render/Bounds.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/render/LampGrid.h"
#include "platform/render/LightSelection.h"
#include "platform/render/MeshCache.h"
#include "platform/render/MeshShaders.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/UiPainter.h"

namespace platform {

class Camera;
class Light;
class LineRenderer;
class MeshFilter;
class MeshRenderer;

class Renderer : public EngineModule {
 public:
  static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  // Each side of a camera's render target: the minimap, which the HUD shows at about 210 pixels.
  static constexpr int kTargetPixels = 256;
  static constexpr float kMinLinePixels = 6.0f;  // GPS ribbons seen from far above

  // Needs the window's GL context current for its whole life. Draws at Canvas::screenSize(),
  // which the window keeps equal to its drawable size.
  explicit Renderer(
      const std::filesystem::path& fontFile = kFontFile,
      const GraphicsSettings& graphics = GraphicsSettings::Of(GraphicsSettings::kDefaultPreset));
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Takes effect from the next frame on, without a restart. Values out of the ranges that
  // the graphics file accepts (GraphicsFile) are a programming mistake.
  void Configure(const GraphicsSettings& graphics);
  const GraphicsSettings& graphics() const { return settings; }
  // The percent of the window's width and height the 3D view is drawn at from the next frame on:
  // kept within 50 and the settings' render scale, which a new configuration starts it at.
  void SetViewScale(int percent);
  int viewScale() const { return scale; }

  void Draw() override;
  // The frame drawn last, four bytes a pixel, the bottom row first; read before the swap.
  struct Pixels {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;
  };
  Pixels ReadPixels() const;
  // The GL texture a camera with this `targetTexture` draws into, or 0 before it first has.
  unsigned int TextureFor(const std::string& name) const;

  // What the last frame cost in draws of meshes (the shadow pass and the map's camera
  // included): every copy of one mesh chunk that one program draws in one pass is one draw.
  struct FrameStats {
    int draws = 0;
    int instances = 0;  // the copies they drew
  };
  const FrameStats& lastFrame() const { return stats; }

 private:
  // A mesh to draw this frame, placed in the world.
  struct Item {
    const MeshFilter* filter = nullptr;
    const MeshRenderer* look = nullptr;  // none: the default grey
    glm::mat4 model{1.0f};
    unsigned int vertexArray = 0;
    MeshCache::Chunk chunk;  // the part of the mesh this item draws
    Bounds world;            // of the chunk
  };
  // What the active objects of every loaded scene give to draw this frame.
  struct Drawables {
    std::vector<Camera*> cameras;
    std::vector<MeshFilter*> meshes;
    std::vector<Item> items;  // the meshes that are drawn, placed
    std::vector<LineRenderer*> lines;
    std::vector<Light*> lights;
  };
  // One camera's view of the frame.
  struct View {
    const Camera* camera = nullptr;
    SceneLighting lighting;  // the active scene's
    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec2 pixels{1.0f};
    bool shadows = false;
    bool lamps = true;    // point and spot lights
    glm::mat4 sun{1.0f};  // the shadow map's view-projection
  };
  // What the draws of one view have in common, set on each program the first time the view
  // uses it.
  struct ViewState {
    const View* view = nullptr;
    std::vector<LightSample> lamps;  // point lights, lit through the lamp grid
    std::vector<LightSample> spots;  // lit draw by draw
    std::vector<const ShaderProgram*> prepared;
    const ShaderProgram* inUse = nullptr;
  };

  // Copies of one chunk drawn by one program in one draw; `first` is where their instances
  // start in the pass's instance buffer.
  struct Batch {
    const Item* item = nullptr;  // the first copy, whose mesh chunk every copy shares
    MeshShaders::Variant variant;
    std::vector<const Item*> copies;
    std::size_t first = 0;
  };
  // Items of equal keys share a draw: the same chunk and program, and no spot light, whose
  // slots are set draw by draw.
  using BatchKey = std::tuple<unsigned int, int, int, int, int, int, const Item*>;

  static Drawables Collect();
  std::vector<Item> Place(const std::vector<MeshFilter*>& filters);
  static BatchKey KeyOf(const Item& item, const MeshShaders::Variant& variant);
  // The items in batches, each batch where its first copy comes in `items` (the program each is
  // drawn with in `variants`); with `adjacentOnly`, only neighbours share one, which keeps a
  // far-to-near order for blending.
  static std::vector<Batch> Batched(std::span<const Item* const> items,
                                    std::span<const MeshShaders::Variant> variants,
                                    bool adjacentOnly);
  // Uploads the batches' instances for one pass and sets each batch's `first`.
  void UploadInstances(std::vector<Batch>& batches);
  void DrawBatch(const Batch& batch);
  static bool IsTranslucent(const Item* item);
  static std::vector<const Item*> InDrawOrder(const View& view, const std::vector<Item>& items);
  static View ViewOf(const Camera& camera, glm::vec2 pixels, const SceneLighting& lighting);
  void DrawIntoTarget(const Camera& camera, const Drawables& drawables,
                      const SceneLighting& lighting);
  // The offscreen picture of the 3D view, of the window's size; the view fills its lower-left part.
  const RenderTarget& SceneTarget(glm::vec2 screen);
  glm::vec2 ViewPixels(glm::vec2 screen) const;
  void DrawAntialiased(const RenderTarget& scene, glm::vec2 viewPixels);
  void DrawView(View view, const Drawables& drawables, const RenderTarget& target);
  glm::mat4 DrawShadows(const View& view, const std::vector<Item>& items);
  void DrawSky(const View& view);
  // The scene's fog, or none where the settings turn it off.
  float FogDensity(const View& view) const;
  std::vector<LightSample> LightsInView(const View& view, const std::vector<Light*>& lights) const;
  void UploadLampGrid(const View& view, const std::vector<LightSample>& lamps);
  static bool Reaches(const std::vector<LightSample>& lights, const Item& item);
  MeshShaders::Variant VariantFor(const ViewState& state, const Item& item) const;
  const ShaderProgram& UseProgramFor(ViewState& state, const MeshShaders::Variant& variant);
  void SetViewUniforms(const ShaderProgram& program, const ViewState& state) const;
  static void SetSpotsReaching(const ShaderProgram& program, const ViewState& state,
                               const Item& item);
  void DrawMeshes(ViewState& state, std::span<const Item* const> items, bool blend);
  void DrawLines(const View& view, const std::vector<LineRenderer*>& lines);
  RenderTarget& TargetNamed(const std::string& name);

  GraphicsSettings settings;
  int scale = GraphicsSettings::kMaxRenderScale;  // of the 3D view, in percent
  MeshShaders meshShaders;
  ShaderProgram depthShader;
  ShaderProgram skyShader;
  ShaderProgram antialiasShader;          // for the view at the window's resolution
  ShaderProgram scaledUpAntialiasShader;  // for the view drawn below it
  ShaderProgram lineShader;
  MeshCache meshes;
  std::unique_ptr<ShadowMap> shadowMap;
  std::unique_ptr<RenderTarget> sceneTarget;
  std::unordered_map<std::string, std::unique_ptr<RenderTarget>> targets;
  LampGrid lampGrid;
  unsigned int lampCells = 0;  // the lamp grid's uniform buffer
  UiPainter ui;
  unsigned int instanceBuffer = 0;  // each pass's instances, refilled for every pass
  FrameStats stats;
  unsigned int emptyVertexArray = 0;  // core profile draws need one bound, even without inputs
  unsigned int lineVertexArray = 0;
  unsigned int lineVertexBuffer = 0;
};

}  // namespace platform
