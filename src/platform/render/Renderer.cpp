#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>
#include <limits>
#include <map>
#include <span>
#include <utility>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Light.h"
#include "platform/core/MeshFilter.h"
#include "platform/core/MeshRenderer.h"
#include "platform/nav/LineRenderer.h"
#include "platform/render/CameraMatrices.h"
#include "platform/render/LineRibbon.h"
#include "platform/render/ShadowBox.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {

constexpr glm::vec4 kNoRendererColor{0.7f, 0.7f, 0.7f, 1.0f};
constexpr glm::vec3 kMapAmbient{0.45f, 0.47f, 0.52f};  // the least light a map is drawn in
// The depth pass leans each caster away from the sun by its slope, so lit ground does not
// shade itself in stripes, yet keeps a bus's shadow touching its wheels.
constexpr float kShadowSlopeBias = 2.0f;
constexpr float kShadowConstantBias = 2.0f;

// The matrix attribute takes four locations, 3 to 6, one per column. DrawBatch points them at the
// instance buffer, so the layout here has to match the one MeshShaders::PointAtInstances sets up.
constexpr std::string_view kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;  // per instance
uniform mat4 uViewProjection;
void main() {
  gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

constexpr std::string_view kDepthFragment = R"(
precision highp float;
void main() {
}
)";

// One triangle over the whole screen; each pixel's view ray picks the sky's colour. The far
// plane's points lie on a plane in the world, so the ray to them is interpolated exactly.
constexpr std::string_view kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
out vec3 vRay;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vec2 ndc = corner * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
  vRay = far.xyz / far.w - uEye;
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// The square root brings the zenith colour in quickly above the horizon: a ray with y 0.25 is
// already halfway between the two colours. The clamp gives every ray below the horizon the
// horizon's colour, which is also the fog's.
constexpr std::string_view kSkyFragment = R"(
precision highp float;
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
layout(location = 0) out vec4 oColor;
void main() {
  float up = sqrt(clamp(normalize(vRay).y, 0.0, 1.0));
  oColor = vec4(mix(uHorizon, uZenith, up), 1.0);
}
)";

// One triangle pair over the whole screen, taken from the part of the scene target the 3D view
// was drawn into, whatever its scale. A draw rather than a framebuffer blit: a software renderer
// shares a draw among its threads.
constexpr std::string_view kAntialiasVertex = R"(
uniform vec2 uDrawnPart;  // of the target's texture coordinates
out vec2 vUv;
const vec2 kCorners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));
void main() {
  vec2 corner = kCorners[gl_VertexID];
  vUv = corner * uDrawnPart;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Smooths the stair steps of the 3D view's edges in one pass, far cheaper than the samples a
// multisampled view would shade and store. On a software renderer a filtered lookup is the dear
// part of such a pass and an unfiltered one a fraction of it, so every lookup is unfiltered but
// the pixel itself where the view is scaled up. The brightness of the four neighbours (two of them
// for nothing at the window's resolution) says where an edge runs: at right angles to its slope.
// The pixel is blended with the two texels a few steps along it on either side: on a stair step one
// of them lies across the step, in flat areas and along a straight edge both are the pixel's own
// colour.
constexpr std::string_view kAntialiasFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;      // one texel of the target, in texture coordinates
uniform vec2 uLastTexel;  // the centre of the drawn part's last texel: nothing beyond is read
layout(location = 0) out vec4 oColor;
const float kSpan = 3.0;             // texels an edge is followed at most, either side
const float kSoftest = 1.0 / 128.0;  // below this the slope is not worth following
const vec3 kLuma = vec3(0.299, 0.587, 0.114);

vec3 Texel(ivec2 at, ivec2 last) {
  return texelFetch(uScene, clamp(at, ivec2(0), last), 0).rgb;
}

void main() {
  ivec2 last = ivec2(uLastTexel / uTexel);
  ivec2 here = ivec2(vUv / uTexel);
#if SCALED_UP
  vec3 centre = texture(uScene, min(vUv, uLastTexel)).rgb;
#else
  vec3 centre = Texel(here, last);
#endif
#if SCALED_UP
  float north = dot(Texel(here + ivec2(0, 1), last), kLuma);
  float south = dot(Texel(here - ivec2(0, 1), last), kLuma);
  float east = dot(Texel(here + ivec2(1, 0), last), kLuma);
  float west = dot(Texel(here - ivec2(1, 0), last), kLuma);
#else
  // Pixels are shaded in 2×2 quads, whose derivatives give each pixel its neighbour inside the
  // quad for nothing: only the one outside it, on the other side, is looked up.
  float luma = dot(centre, kLuma);
  ivec2 odd = here & 1;
  ivec2 away = odd * 2 - 1;
  float acrossX = dot(Texel(here + ivec2(away.x, 0), last), kLuma);
  float acrossY = dot(Texel(here + ivec2(0, away.y), last), kLuma);
  float besideX = luma - dFdx(luma) * float(away.x);
  float besideY = luma - dFdy(luma) * float(away.y);
  float east = odd.x == 1 ? acrossX : besideX;
  float west = odd.x == 1 ? besideX : acrossX;
  float north = odd.y == 1 ? acrossY : besideY;
  float south = odd.y == 1 ? besideY : acrossY;
#endif
  vec2 edge = vec2(north - south, west - east);
  float reduce = max((north + south + east + west) * (0.25 / 8.0), kSoftest);
  float scale = 1.0 / (min(abs(edge.x), abs(edge.y)) + reduce);
  ivec2 along = ivec2(round(clamp(edge * scale, -kSpan, kSpan)));
  vec3 blended = (centre + Texel(here + along, last) + Texel(here - along, last)) / 3.0;
  oColor = vec4(blended, 1.0);
}
)";

constexpr std::string_view kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr std::string_view kLineFragment = R"(
precision highp float;
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() {
  oColor = vColor;
}
)";

template <class T>
void AddIfDrawn(Component& component, std::vector<T*>& into) {
  if (auto* match = dynamic_cast<T*>(&component); match && match->isActiveAndEnabled()) {
    into.push_back(match);
  }
}

// The lists' type is private to Renderer, so this free function takes it as auto. An inactive
// object ends the walk there, which leaves out its whole subtree.
void CollectFrom(GameObject& object, auto& drawables) {
  if (!object.activeInHierarchy()) {
    return;
  }
  for (const auto& component : object.Components()) {
    AddIfDrawn(*component, drawables.cameras);
    AddIfDrawn(*component, drawables.meshes);
    AddIfDrawn(*component, drawables.lines);
    AddIfDrawn(*component, drawables.lights);
  }
  for (Transform* child : object.transform().Children()) {
    CollectFrom(child->gameObject(), drawables);
  }
}

bool Sees(const Camera& camera, const Component& drawn) {
  return (camera.cullingMask & Layers::Mask(drawn.gameObject().layer)) != 0;
}

// The look of a filter that is drawn, or none when it is switched off or has nothing to draw.
bool Drawn(const MeshFilter& filter, const MeshRenderer* look) {
  return filter.mesh && !filter.mesh->indices.empty() && (!look || look->enabled());
}

// Meshes are closed or face their viewers (see Mesh), so what faces away is never seen. A
// projection that keeps the world's handedness (ours: left-handed, like the world) shows the
// outsides wound clockwise on screen; one that mirrors it, counter-clockwise.
void CullBackFaces(const glm::mat4& viewProjection) {
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(glm::determinant(viewProjection) > 0.0f ? GL_CW : GL_CCW);
}

// Tests the sphere around the chunk's bounds, so an item near the edge may pass though none of its
// triangles show. The matrix may be a camera's or the sun's.
bool InView(const glm::mat4& viewProjection, const auto& item) {
  return LightSelection::Reaches(viewProjection, item.world.centre(), item.world.radius());
}

std::vector<glm::vec3> WorldPoints(const LineRenderer& line) {
  std::vector<glm::vec3> points = line.positions();
  if (!line.useWorldSpace) {
    for (glm::vec3& point : points) {
      point = line.transform().TransformPoint(point);
    }
  }
  return points;
}

// A negative intensity counts as zero, so it can't turn a light into one that darkens.
LightSample SampleOf(const Light& light) {
  return {light.type,
          light.transform().position(),
          light.transform().forward(),
          light.color * std::max(light.intensity, 0.0f),
          light.range,
          light.spotAngle};
}

void BindScreen(glm::vec2 screen) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace

Renderer::Renderer(const std::filesystem::path& fontFile, const GraphicsSettings& graphics)
    : depthShader(kDepthVertex, kDepthFragment),
      skyShader(kSkyVertex, kSkyFragment),
      antialiasShader(kAntialiasVertex,
                      std::string("#define SCALED_UP 0\n") + std::string(kAntialiasFragment)),
      scaledUpAntialiasShader(
          kAntialiasVertex, std::string("#define SCALED_UP 1\n") + std::string(kAntialiasFragment)),
      lineShader(kLineVertex, kLineFragment),
      ui(fontFile) {
  Configure(graphics);
  glGenBuffers(1, &lampCells);
  glBindBuffer(GL_UNIFORM_BUFFER, lampCells);
  glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(lampGrid.cells().size()),
               lampGrid.cells().data(), GL_STREAM_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, MeshShaders::kLampCellsBinding, lampCells);
  glGenBuffers(1, &instanceBuffer);
  glGenVertexArrays(1, &emptyVertexArray);
  glGenVertexArrays(1, &lineVertexArray);
  glBindVertexArray(lineVertexArray);
  glGenBuffers(1, &lineVertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, lineVertexBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                        reinterpret_cast<const void*>(offsetof(RibbonVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                        reinterpret_cast<const void*>(offsetof(RibbonVertex, color)));
  glBindVertexArray(0);
}

Renderer::~Renderer() {
  glDeleteBuffers(1, &lampCells);
  glDeleteBuffers(1, &lineVertexBuffer);
  glDeleteBuffers(1, &instanceBuffer);
  glDeleteVertexArrays(1, &lineVertexArray);
  glDeleteVertexArrays(1, &emptyVertexArray);
}

Renderer::Drawables Renderer::Collect() {
  Drawables drawables;
  Engine& engine = Engine::Current();
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
    for (GameObject* root : scene->GetRootGameObjects()) {
      CollectFrom(*root, drawables);
    }
  }
  // Lower depth draws first, so the camera with the highest depth ends on top. The stable sort
  // keeps cameras of equal depth in the order found, the active scene's before the persistent
  // scene's.
  std::stable_sort(drawables.cameras.begin(), drawables.cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return drawables;
}

// Makes one item per chunk, so a large mesh can be culled and lit piece by piece; two filters with
// three chunks each give six items. The world bounds are worked out here once and serve every view
// and shadow pass of the frame.
std::vector<Renderer::Item> Renderer::Place(const std::vector<MeshFilter*>& filters) {
  std::vector<Item> items;
  items.reserve(filters.size());
  for (const MeshFilter* filter : filters) {
    const auto* look = filter->gameObject().GetComponent<MeshRenderer>();
    if (!Drawn(*filter, look)) {
      continue;
    }
    const glm::mat4 model = filter->transform().localToWorldMatrix();
    const MeshCache::GpuMesh& gpu = meshes.Get(filter->mesh);
    for (const MeshCache::Chunk& chunk : gpu.chunks) {
      items.push_back(
          {filter, look, model, gpu.vertexArray, chunk, chunk.bounds.Transformed(model)});
    }
  }
  return items;
}

// The first three fields name the geometry and the next three the shader program. An item with
// spot slots adds its own address, so its key matches no other item and it always gets a draw to
// itself.
Renderer::BatchKey Renderer::KeyOf(const Item& item, const MeshShaders::Variant& variant) {
  return {item.vertexArray,
          item.chunk.firstIndex,
          item.chunk.indexCount,
          variant.shadowTaps,
          variant.lampSlots,
          variant.spotSlots,
          variant.spotSlots > 0 ? &item : nullptr};
}

// With the keys A, B, A the free mode gives two batches, A with items 0 and 2, then B with item 1.
// The adjacent mode gives three, because the second A is compared only with the batch before it,
// which is B. `variants` is read by the item's index, so it needs an entry for each item.
std::vector<Renderer::Batch> Renderer::Batched(std::span<const Item* const> items,
                                               std::span<const MeshShaders::Variant> variants,
                                               bool adjacentOnly) {
  std::vector<Batch> batches;
  std::map<BatchKey, std::size_t> open;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const BatchKey key = KeyOf(*items[i], variants[i]);
    const bool joinsLast =
        !batches.empty() && KeyOf(*batches.back().item, batches.back().variant) == key;
    if (adjacentOnly ? joinsLast : open.contains(key)) {
      batches[adjacentOnly ? batches.size() - 1 : open[key]].copies.push_back(items[i]);
      continue;
    }
    open[key] = batches.size();
    batches.push_back({items[i], variants[i], {items[i]}});
  }
  return batches;
}

// All batches of a pass share one buffer: batches of 3, 1 and 2 copies start at instances 0, 3 and
// 4. This has to run before the pass's first DrawBatch, which reads `first`, and the next pass
// replaces the contents.
void Renderer::UploadInstances(std::vector<Batch>& batches) {
  std::vector<MeshShaders::Instance> instances;
  for (Batch& batch : batches) {
    batch.first = instances.size();
    for (const Item* copy : batch.copies) {
      instances.push_back({copy->model, copy->look ? copy->look->color : kNoRendererColor,
                           glm::vec4(copy->look ? copy->look->emission : glm::vec3(0.0f), 0.0f)});
    }
  }
  // A fresh store each pass: a software renderer may still be reading the last one.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(instances.size() * sizeof(MeshShaders::Instance)),
               instances.data(), GL_STREAM_DRAW);
}

void Renderer::DrawBatch(const Batch& batch) {
  const Item& item = *batch.item;
  glBindVertexArray(item.vertexArray);
  // The pointers are stored in the mesh's vertex array, which other batches and passes may use
  // too, so they are set again for each draw.
  MeshShaders::PointAtInstances(instanceBuffer, batch.first);
  // The offset into the index buffer is in bytes: a chunk whose first index is 300 starts at byte
  // 1200.
  glDrawElementsInstanced(
      GL_TRIANGLES, item.chunk.indexCount, GL_UNSIGNED_INT,
      reinterpret_cast<const void*>(static_cast<std::uintptr_t>(item.chunk.firstIndex) *
                                    sizeof(std::uint32_t)),
      static_cast<GLsizei>(batch.copies.size()));
  ++stats.draws;
  stats.instances += static_cast<int>(batch.copies.size());
}

bool Renderer::IsTranslucent(const Item* item) {
  return item->look && item->look->color.a < 1.0f;
}

// Opaque meshes near to far, so the depth test spares the shading of what they hide; then the
// translucent ones far to near, so each blends over what lies behind it.
std::vector<const Renderer::Item*> Renderer::InDrawOrder(const View& view,
                                                         const std::vector<Item>& items) {
  std::vector<std::pair<float, const Item*>> keyed;
  keyed.reserve(items.size());
  for (const Item& item : items) {
    if (Sees(*view.camera, *item.filter) && InView(view.viewProjection, item)) {
      const float distance = glm::distance(item.world.centre(), view.eye);
      keyed.emplace_back(
          IsTranslucent(&item) ? std::numeric_limits<float>::max() / 2.0f - distance : distance,
          &item);
    }
  }
  std::sort(keyed.begin(), keyed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const Item*> ordered;
  ordered.reserve(keyed.size());
  for (const auto& [key, item] : keyed) {
    ordered.push_back(item);
  }
  return ordered;
}

// The aspect ratio comes from the picture drawn into, so a square target gives 1 whatever the
// window's shape. The lighting is a copy, which DrawIntoTarget alters without touching the scene.
Renderer::View Renderer::ViewOf(const Camera& camera, glm::vec2 pixels,
                                const SceneLighting& lighting) {
  View view;
  view.camera = &camera;
  view.lighting = lighting;
  view.pixels = pixels;
  view.viewProjection = CameraMatrices::Projection(camera, pixels.x / pixels.y) *
                        CameraMatrices::View(camera.transform());
  view.eye = camera.transform().position();
  return view;
}

void Renderer::Configure(const GraphicsSettings& graphics) {
  assert(graphics.renderScale >= GraphicsSettings::kMinRenderScale &&
         graphics.renderScale <= GraphicsSettings::kMaxRenderScale &&
         "Renderer::Configure: keep renderScale within 50 to 100 percent");
  assert((graphics.shadowTaps == 1 || graphics.shadowTaps == 2 || graphics.shadowTaps == 4) &&
         "Renderer::Configure: shadowTaps must be 1, 2 or 4");
  assert(graphics.lampsPerPixel >= 1 && graphics.lampsPerPixel <= LampGrid::kSlots &&
         "Renderer::Configure: lampsPerPixel must be 1 to 4");
  assert(graphics.shadowMapSize > 0 && "Renderer::Configure: give the shadow map a size");
  settings = graphics;
  scale = settings.renderScale;
  if (shadowMap && shadowMap->resolution() != settings.shadowMapSize) {
    shadowMap.reset();
  }
}

void Renderer::Draw() {
  const glm::vec2 screen = Canvas::screenSize();
  const SceneLighting& lighting = Engine::Current().activeScene().lighting;
  stats = {};
  Drawables drawables = Collect();
  drawables.items = Place(drawables.meshes);
  glDisable(GL_SCISSOR_TEST);
  for (const Camera* camera : drawables.cameras) {
    if (!camera->targetTexture.empty()) {
      DrawIntoTarget(*camera, drawables, lighting);
    }
  }
  const RenderTarget& scene = SceneTarget(screen);
  const glm::vec2 viewPixels = ViewPixels(screen);
  scene.Bind(glm::ivec2(viewPixels));
  glClearColor(lighting.skyHorizon.r, lighting.skyHorizon.g, lighting.skyHorizon.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const Camera* camera : drawables.cameras) {
    if (camera->targetTexture.empty()) {
      View view = ViewOf(*camera, viewPixels, lighting);
      view.shadows = lighting.sunShadows;
      DrawView(view, drawables, scene);
    }
  }
  BindScreen(screen);
  DrawAntialiased(scene, viewPixels);
  ui.Draw(Canvas::ActiveCanvases(), screen,
          [this](const std::string& name) { return TextureFor(name); });
  meshes.Collect();
}

const RenderTarget& Renderer::SceneTarget(glm::vec2 screen) {
  const glm::ivec2 pixels = glm::max(glm::ivec2(glm::round(screen)), glm::ivec2(1));
  if (!sceneTarget || sceneTarget->size() != pixels) {
    sceneTarget = std::make_unique<RenderTarget>(pixels);
  }
  return *sceneTarget;
}

glm::vec2 Renderer::ViewPixels(glm::vec2 screen) const {
  return glm::max(glm::round(screen * static_cast<float>(scale) / 100.0f), glm::vec2(1.0f));
}

void Renderer::SetViewScale(int percent) {
  scale = std::clamp(percent, GraphicsSettings::kMinRenderScale, settings.renderScale);
}

void Renderer::DrawAntialiased(const RenderTarget& scene, glm::vec2 viewPixels) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  const glm::vec2 size(scene.size());
  const ShaderProgram& program = viewPixels == size ? antialiasShader : scaledUpAntialiasShader;
  program.Use();
  program.Set("uScene", 0);
  program.Set("uDrawnPart", viewPixels / size);
  program.Set("uTexel", 1.0f / size);
  program.Set("uLastTexel", (viewPixels - 0.5f) / size);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene.colorTexture());
  glBindVertexArray(emptyVertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

RenderTarget& Renderer::TargetNamed(const std::string& name) {
  std::unique_ptr<RenderTarget>& target = targets[name];
  if (!target) {
    target = std::make_unique<RenderTarget>(glm::ivec2(kTargetPixels));
  }
  return *target;
}

// Searches without adding an entry, so a name no camera has drawn gives 0. A target rebuilt at
// another size has a new texture, so callers should ask each frame rather than keep the number.
unsigned int Renderer::TextureFor(const std::string& name) const {
  const auto found = targets.find(name);
  return found == targets.end() ? 0u : found->second->colorTexture();
}

// A map from above needs neither the sun's shadows, nor fog, nor lamp light: it must read
// plainly, by night too, so its ambient light never falls below a readable level.
void Renderer::DrawIntoTarget(const Camera& camera, const Drawables& drawables,
                              const SceneLighting& lighting) {
  const RenderTarget& target = TargetNamed(camera.targetTexture);
  View view = ViewOf(camera, glm::vec2(target.size()), lighting);
  view.lighting.fogDensity = 0.0f;
  view.lighting.ambient = glm::max(view.lighting.ambient, kMapAmbient);
  view.lamps = false;
  target.Bind();
  glClearColor(lighting.skyHorizon.r, lighting.skyHorizon.g, lighting.skyHorizon.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  DrawView(view, drawables, target);
}

void Renderer::DrawView(View view, const Drawables& drawables, const RenderTarget& target) {
  if (view.shadows) {
    view.sun = DrawShadows(view, drawables.items);
  }
  target.Bind(glm::ivec2(view.pixels));
  glClear(GL_DEPTH_BUFFER_BIT);
  const std::vector<const Item*> ordered = InDrawOrder(view, drawables.items);
  const auto translucent = std::find_if(ordered.begin(), ordered.end(), IsTranslucent);
  ViewState state;
  state.view = &view;
  if (view.lamps) {
    for (const LightSample& light : LightsInView(view, drawables.lights)) {
      (light.type == LightType::Spot ? state.spots : state.lamps).push_back(light);
    }
    UploadLampGrid(view, state.lamps);
  }
  DrawMeshes(state, {ordered.begin(), translucent}, false);
  DrawSky(view);
  DrawMeshes(state, {translucent, ordered.end()}, true);
  DrawLines(view, drawables.lines);
}

// The map is made for the first view with shadows: a scene without them (the night) never
// holds its memory.
glm::mat4 Renderer::DrawShadows(const View& view, const std::vector<Item>& items) {
  if (!shadowMap) {
    shadowMap = std::make_unique<ShadowMap>(settings.shadowMapSize);
  }
  const glm::mat4 sun = ShadowBox::Fit(view.eye, view.camera->transform().forward(),
                                       view.lighting.towardsSun, shadowMap->resolution());
  shadowMap->BeginDepthPass();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  CullBackFaces(sun);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(kShadowSlopeBias, kShadowConstantBias);
  depthShader.Use();
  depthShader.Set("uViewProjection", sun);
  // Nearest the sun first, so that the depth test spares what lies in their shadow.
  std::vector<std::pair<float, const Item*>> casters;
  for (const Item& item : items) {
    if ((!item.look || item.look->castShadows) && Sees(*view.camera, *item.filter) &&
        InView(sun, item)) {
      casters.emplace_back((sun * glm::vec4(item.world.centre(), 1.0f)).z, &item);
    }
  }
  std::sort(casters.begin(), casters.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const Item*> ordered;
  ordered.reserve(casters.size());
  for (const auto& [depth, item] : casters) {
    ordered.push_back(item);
  }
  const std::vector<MeshShaders::Variant> depthOnly(ordered.size());
  std::vector<Batch> batches = Batched(ordered, depthOnly, false);
  UploadInstances(batches);
  for (const Batch& batch : batches) {
    DrawBatch(batch);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
  return sun;
}

// Drawn last at the far plane, so only the pixels nothing covers are shaded.
void Renderer::DrawSky(const View& view) {
  glEnable(GL_DEPTH_TEST);
  // The sky sits at depth 1, the value the clear leaves, and would fail GL_LESS against it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  skyShader.Use();
  skyShader.Set("uInverseViewProjection", glm::inverse(view.viewProjection));
  skyShader.Set("uEye", view.eye);
  skyShader.Set("uZenith", view.lighting.skyZenith);
  skyShader.Set("uHorizon", view.lighting.skyHorizon);
  glBindVertexArray(emptyVertexArray);
  // Vertex numbers 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), one triangle that
  // covers the screen without a seam.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Also needed by the next depth clear, which GL ignores while depth writes are off.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

float Renderer::FogDensity(const View& view) const {
  return settings.fog ? view.lighting.fogDensity : 0.0f;
}

std::vector<LightSample> Renderer::LightsInView(const View& view,
                                                const std::vector<Light*>& lights) const {
  std::vector<LightSample> samples;
  samples.reserve(lights.size());
  for (const Light* light : lights) {
    samples.push_back(SampleOf(*light));
  }
  // Past this distance the fog is all but opaque (it covers 95%).
  const float density = FogDensity(view);
  // The fog lets through e to the power of -(density * distance)^2, and e^-3 is about 0.05: a
  // density of 0.01 gives a limit of about 173 units. Without fog, distance rules out no light.
  const float visible =
      density > 0.0f ? std::sqrt(3.0f) / density : std::numeric_limits<float>::infinity();
  return LightSelection::Select(std::move(samples), view.eye, view.viewProjection, visible);
}

// The grid is built around the eye, so each view with lamps needs its own upload before its meshes
// are drawn. With no lamps the old contents can stay, because no item then gets lamp slots.
void Renderer::UploadLampGrid(const View& view, const std::vector<LightSample>& lamps) {
  if (lamps.empty()) {
    return;
  }
  lampGrid.Build(view.eye, lamps, settings.lampsPerPixel);
  glBindBuffer(GL_UNIFORM_BUFFER, lampCells);
  glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(lampGrid.cells().size()),
                  lampGrid.cells().data());
}

bool Renderer::Reaches(const std::vector<LightSample>& lights, const Item& item) {
  return std::any_of(lights.begin(), lights.end(), [&](const LightSample& light) {
    return item.world.Touches(light.position, light.range);
  });
}

// A draw that no lamp reaches, or that lies outside the sun's box, gets a program without the
// code for them: unlit by lamps and unshaded, as it would come out of the full one.
MeshShaders::Variant Renderer::VariantFor(const ViewState& state, const Item& item) const {
  const View& view = *state.view;
  return {view.shadows && InView(view.sun, item) ? settings.shadowTaps : 0,
          Reaches(state.lamps, item) ? settings.lampsPerPixel : 0,
          Reaches(state.spots, item) ? MeshShaders::kSpotSlots : 0};
}

// Uniforms live in the program, so values set once stay while the view lasts. `inUse` avoids
// needless switches and `prepared` avoids setting the view's values twice: the programs A, B, A in
// one pass mean three switches but two calls to SetViewUniforms.
const ShaderProgram& Renderer::UseProgramFor(ViewState& state,
                                             const MeshShaders::Variant& variant) {
  const ShaderProgram& program = meshShaders.Get(variant);
  if (state.inUse != &program) {
    program.Use();
    state.inUse = &program;
    if (std::find(state.prepared.begin(), state.prepared.end(), &program) == state.prepared.end()) {
      SetViewUniforms(program, state);
      state.prepared.push_back(&program);
    }
  }
  return program;
}

void Renderer::SetViewUniforms(const ShaderProgram& program, const ViewState& state) const {
  const View& view = *state.view;
  const SceneLighting& lighting = view.lighting;
  program.Set("uViewProjection", view.viewProjection);
  program.Set("uTowardsSun", glm::normalize(lighting.towardsSun));
  program.Set("uSunColor", lighting.sunColor);
  program.Set("uAmbient", lighting.ambient);
  program.Set("uEye", view.eye);
  program.Set("uFogColor", lighting.skyHorizon);
  const float fog = FogDensity(view);
  // Dividing by ln 2 lets the fog be computed as a power of two: 2 to the power of -(d * d *
  // scale) equals e to the power of -(fog * d)^2.
  program.Set("uFogScale", fog * fog / std::log(2.0f));
  // From the sun's clip space to the map's texture coordinates and depth, all 0 to 1.
  const glm::mat4 toTexture =
      glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)), glm::vec3(0.5f));
  program.Set("uShadowMatrix", toTexture * view.sun);
  if (shadowMap) {
    const float halfTexel = 0.5f / static_cast<float>(shadowMap->resolution());
    program.Set("uShadowOffset", glm::vec2(halfTexel, -halfTexel));
    glActiveTexture(GL_TEXTURE0 + MeshShaders::kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap->depthTexture());
  }
  if (state.lamps.empty()) {
    return;
  }
  // The slot after the lamps holds a dark one, which the grid's empty slots point to.
  constexpr std::size_t kSlots = LightSelection::kMaxLights + 1;
  std::array<glm::vec4, kSlots> position{};
  std::array<glm::vec3, kSlots> color{};
  for (std::size_t i = 0; i < std::min(state.lamps.size(), LightSelection::kMaxLights); ++i) {
    const LightSample& lamp = state.lamps[i];
    // The fourth component holds one over the squared range, 0.01 for a range of 10, worked out
    // once here.
    position[i] = glm::vec4(lamp.position, 1.0f / (lamp.range * lamp.range));
    color[i] = lamp.color;
  }
  program.Set("uLampPosition", position.data(), static_cast<int>(kSlots));
  program.Set("uLampColor", color.data(), static_cast<int>(kSlots));
  program.Set("uLampGrid", glm::vec3(lampGrid.origin(), 1.0f / LampGrid::kCellSize));
}

// The strongest spot lights at the draw, in its slots; an empty slot is dark.
void Renderer::SetSpotsReaching(const ShaderProgram& program, const ViewState& state,
                                const Item& item) {
  std::vector<const LightSample*> reaching;
  for (const LightSample& spot : state.spots) {
    if (item.world.Touches(spot.position, spot.range)) {
      reaching.push_back(&spot);
    }
  }
  const glm::vec3 centre = item.world.centre();
  const std::size_t kept = std::min<std::size_t>(reaching.size(), MeshShaders::kSpotSlots);
  // Puts just the strongest `kept` lights in front and leaves the rest unordered. Strength is
  // measured at the centre of the chunk's bounds, so one choice serves the whole draw.
  std::partial_sort(reaching.begin(), reaching.begin() + static_cast<std::ptrdiff_t>(kept),
                    reaching.end(), [&](const LightSample* a, const LightSample* b) {
                      return LampGrid::Strength(*a, centre) > LampGrid::Strength(*b, centre);
                    });
  // Zeroed arrays make the unused slots dark, and sending them whole clears what the previous draw
  // left.
  std::array<glm::vec4, MeshShaders::kSpotSlots> position{};
  std::array<glm::vec4, MeshShaders::kSpotSlots> color{};
  std::array<glm::vec4, MeshShaders::kSpotSlots> direction{};
  for (std::size_t i = 0; i < kept; ++i) {
    const LightSample& spot = *reaching[i];
    const LightSelection::Cone cone = LightSelection::ConeOf(spot);
    position[i] = glm::vec4(spot.position, 1.0f / (spot.range * spot.range));
    // The spare fourth components carry the cone: the cosine of its inner angle with the colour,
    // that of its outer angle with the direction.
    color[i] = glm::vec4(spot.color, cone.innerCos);
    direction[i] = glm::vec4(glm::normalize(spot.direction), cone.outerCos);
  }
  program.Set("uSpotPosition", position.data(), MeshShaders::kSpotSlots);
  program.Set("uSpotColor", color.data(), MeshShaders::kSpotSlots);
  program.Set("uSpotDirection", direction.data(), MeshShaders::kSpotSlots);
}

// Opaque draws need no blending: the pixels they hide cost nothing to keep. The copies of a chunk
// (a crowd's limbs, a street's cars) are one draw where the nearest of them comes; blended ones
// share a draw only with their neighbours, so that they stay far to near.
void Renderer::DrawMeshes(ViewState& state, std::span<const Item* const> items, bool blend) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  CullBackFaces(state.view->viewProjection);
  blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  state.inUse = nullptr;
  std::vector<MeshShaders::Variant> variants;
  variants.reserve(items.size());
  for (const Item* item : items) {
    variants.push_back(VariantFor(state, *item));
  }
  std::vector<Batch> batches = Batched(items, variants, blend);
  UploadInstances(batches);
  for (const Batch& batch : batches) {
    const ShaderProgram& program = UseProgramFor(state, batch.variant);
    if (batch.variant.spotSlots > 0) {
      SetSpotsReaching(program, state, *batch.item);
    }
    DrawBatch(batch);
  }
  glDisable(GL_CULL_FACE);
}

// An orthographic view is twice orthographicSize tall, so a size of 100 on 512 pixels makes one
// pixel 0.39 units wide and six pixels 2.3. A perspective camera sets no minimum. All ribbons go
// into one buffer and one draw, after the translucent meshes and with blending still on.
void Renderer::DrawLines(const View& view, const std::vector<LineRenderer*>& lines) {
  // Seen from far above (the minimap), a texel is wide: the ribbon keeps a few of them.
  const float minWidth = view.camera->orthographic
                             ? kMinLinePixels * 2.0f * view.camera->orthographicSize / view.pixels.y
                             : 0.0f;
  std::vector<RibbonVertex> vertices;
  for (const LineRenderer* line : lines) {
    if (Sees(*view.camera, *line)) {
      const std::vector<RibbonVertex> ribbon =
          LineRibbon::Build(WorldPoints(*line), *line, minWidth);
      vertices.insert(vertices.end(), ribbon.begin(), ribbon.end());
    }
  }
  if (vertices.empty()) {
    return;
  }
  // The ribbon lies on the road: nudged towards the eye so it wins the depth test there.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  lineShader.Use();
  lineShader.Set("uViewProjection", view.viewProjection);
  glBindVertexArray(lineVertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, lineVertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(RibbonVertex)),
               vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
}

Renderer::Pixels Renderer::ReadPixels() const {
  Pixels pixels;
  pixels.size = glm::ivec2(Canvas::screenSize());
  // Widened before multiplying so that the product isn't computed in int; 640 by 480 takes
  // 1,228,800 bytes.
  pixels.rgba.resize(static_cast<std::size_t>(pixels.size.x) *
                     static_cast<std::size_t>(pixels.size.y) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, pixels.size.x, pixels.size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
  return pixels;
}

}  // namespace platform
