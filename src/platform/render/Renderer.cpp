#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>
#include <limits>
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
constexpr int kShadowUnit = 0;
// A point light's cone takes in every direction.
constexpr float kPointOuterCos = -2.0f;
constexpr float kPointInnerCos = -1.0f;
constexpr float kSpotSoftEdge = 0.7f;  // the share of a spot's half angle at full strength
constexpr glm::vec3 kMapAmbient{0.45f, 0.47f, 0.52f};  // the least light a map is drawn in
// The depth pass leans each caster away from the sun by its slope, so lit ground does not
// shade itself in stripes, yet keeps a bus's shadow touching its wheels.
constexpr float kShadowSlopeBias = 2.0f;
constexpr float kShadowConstantBias = 2.0f;

constexpr std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vShadow;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  // Looked up a few centimetres off the surface, so a face does not shade itself.
  vShadow = uShadowMatrix * vec4(world.xyz + normalize(vNormal) * 0.04, 1.0);
  gl_Position = uViewProjection * world;
}
)";

// Lit on the side that faces the camera, so a mesh wound either way looks solid.
constexpr std::string_view kMeshFragment = R"(
precision highp float;
precision highp sampler2DShadow;
const int kMaxLights = 16;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vShadow;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uTowardsSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform int uLightCount;
uniform vec4 uLightPosition[kMaxLights];   // xyz, range
uniform vec4 uLightColor[kMaxLights];      // rgb, cosine of the cone's full-strength edge
uniform vec4 uLightDirection[kMaxLights];  // xyz, cosine of the cone's outer edge
layout(location = 0) out vec4 oColor;

float SunLight() {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  float edge = max(abs(p.x - 0.5), abs(p.y - 0.5)) * 2.0;
  if (uShadowStrength <= 0.0 || edge >= 1.0 || p.z >= 1.0) return 1.0;
  // Four filtered lookups half a texel apart: a 3×3 texel soft edge.
  vec2 h = vec2(0.5 * uShadowTexel, -0.5 * uShadowTexel);
  float lit = texture(uShadowMap, vec3(p.xy + h.xx, p.z)) + texture(uShadowMap, vec3(p.xy + h.xy, p.z)) +
              texture(uShadowMap, vec3(p.xy + h.yx, p.z)) + texture(uShadowMap, vec3(p.xy + h.yy, p.z));
  // Fades out towards the box's sides, so its end is not a line across the street.
  float shade = (1.0 - lit / 4.0) * uShadowStrength * (1.0 - smoothstep(0.8, 1.0, edge));
  return 1.0 - shade;
}

vec3 Lamps(vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < kMaxLights; ++i) {
    if (i >= uLightCount) break;
    vec3 toLight = uLightPosition[i].xyz - vWorld;
    float range = uLightPosition[i].w;
    float d = length(toLight);
    if (d >= range) continue;
    vec3 l = toLight / max(d, 0.0001);
    float window = 1.0 - (d * d) / (range * range);
    float falloff = window * window / (1.0 + 0.02 * d * d);
    float cone = smoothstep(uLightDirection[i].w, uLightColor[i].w,
                            dot(-l, uLightDirection[i].xyz));
    sum += uLightColor[i].rgb * (max(dot(n, l), 0.0) * falloff * cone);
  }
  return sum;
}

void main() {
  vec3 toEye = uEye - vWorld;
  vec3 n = normalize(vNormal);
  if (dot(n, toEye) < 0.0) n = -n;
  float sun = max(dot(n, uTowardsSun), 0.0) * SunLight();
  vec3 light = uAmbient + uSunColor * sun + Lamps(n);
  vec3 lit = uColor.rgb * light + uEmission;
  float fogDepth = length(toEye) * uFogDensity;
  float fog = 1.0 - exp(-fogDepth * fogDepth);
  oColor = vec4(mix(lit, uFogColor, clamp(fog, 0.0, 1.0)), uColor.a);
}
)";

constexpr std::string_view kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() {
  gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

constexpr std::string_view kDepthFragment = R"(
precision highp float;
void main() {
}
)";

// One triangle over the whole screen; each pixel's view ray picks the sky's colour.
constexpr std::string_view kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vNdc = corner * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

constexpr std::string_view kSkyFragment = R"(
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform vec3 uZenith;
uniform vec3 uHorizon;
layout(location = 0) out vec4 oColor;
void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 ray = normalize(far.xyz / far.w - uEye);
  float up = sqrt(clamp(ray.y, 0.0, 1.0));
  oColor = vec4(mix(uHorizon, uZenith, up), 1.0);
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
}

}  // namespace

Renderer::Renderer(const std::filesystem::path& fontFile)
    : meshShader(kMeshVertex, kMeshFragment),
      depthShader(kDepthVertex, kDepthFragment),
      skyShader(kSkyVertex, kSkyFragment),
      lineShader(kLineVertex, kLineFragment),
      ui(fontFile) {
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
  glDeleteBuffers(1, &lineVertexBuffer);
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
  std::stable_sort(drawables.cameras.begin(), drawables.cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return drawables;
}

std::vector<Renderer::Item> Renderer::Place(const std::vector<MeshFilter*>& filters) {
  std::vector<Item> items;
  items.reserve(filters.size());
  for (const MeshFilter* filter : filters) {
    const auto* look = filter->gameObject().GetComponent<MeshRenderer>();
    if (!Drawn(*filter, look)) {
      continue;
    }
    const glm::mat4 model = filter->transform().localToWorldMatrix();
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    const MeshCache::GpuMesh& gpu = meshes.Get(filter->mesh);
    for (const MeshCache::Chunk& chunk : gpu.chunks) {
      items.push_back({filter, look, model, normalMatrix, gpu.vertexArray, chunk,
                       chunk.bounds.Transformed(model)});
    }
  }
  return items;
}

void Renderer::DrawChunk(const Item& item) {
  glBindVertexArray(item.vertexArray);
  glDrawElements(GL_TRIANGLES, item.chunk.indexCount, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<std::uintptr_t>(item.chunk.firstIndex) *
                                               sizeof(std::uint32_t)));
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

void Renderer::Draw() {
  const glm::vec2 screen = Canvas::screenSize();
  const SceneLighting& lighting = Engine::Current().activeScene().lighting;
  Drawables drawables = Collect();
  drawables.items = Place(drawables.meshes);
  glDisable(GL_SCISSOR_TEST);
  for (const Camera* camera : drawables.cameras) {
    if (!camera->targetTexture.empty()) {
      DrawIntoTarget(*camera, drawables, lighting);
    }
  }
  BindScreen(screen);
  glClearColor(lighting.skyHorizon.r, lighting.skyHorizon.g, lighting.skyHorizon.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const Camera* camera : drawables.cameras) {
    if (camera->targetTexture.empty()) {
      View view = ViewOf(*camera, screen, lighting);
      view.shadows = lighting.sunShadows;
      DrawView(view, drawables, nullptr);
    }
  }
  BindScreen(screen);
  ui.Draw(Canvas::ActiveCanvases(), screen,
          [this](const std::string& name) { return TextureFor(name); });
  meshes.Collect();
}

RenderTarget& Renderer::TargetNamed(const std::string& name) {
  std::unique_ptr<RenderTarget>& target = targets[name];
  if (!target) {
    target = std::make_unique<RenderTarget>(glm::ivec2(kTargetPixels));
  }
  return *target;
}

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
  DrawView(view, drawables, &target);
}

void Renderer::DrawView(View view, const Drawables& drawables, const RenderTarget* target) {
  if (view.shadows) {
    view.shadowMatrix = DrawShadows(view, drawables.items);
  }
  target ? target->Bind() : BindScreen(view.pixels);
  glClear(GL_DEPTH_BUFFER_BIT);
  const std::vector<const Item*> ordered = InDrawOrder(view, drawables.items);
  const auto translucent = std::find_if(ordered.begin(), ordered.end(), IsTranslucent);
  const std::vector<LightSample> lamps =
      view.lamps ? LightsInView(view, drawables.lights) : std::vector<LightSample>{};
  DrawMeshes(view, {ordered.begin(), translucent}, lamps);
  DrawSky(view);
  DrawMeshes(view, {translucent, ordered.end()}, lamps);
  DrawLines(view, drawables.lines);
}

glm::mat4 Renderer::DrawShadows(const View& view, const std::vector<Item>& items) {
  const glm::mat4 sun = ShadowBox::Fit(view.eye, view.camera->transform().forward(),
                                       view.lighting.towardsSun, ShadowMap::kResolution);
  shadowMap.BeginDepthPass();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(kShadowSlopeBias, kShadowConstantBias);
  depthShader.Use();
  depthShader.Set("uViewProjection", sun);
  for (const Item& item : items) {
    if ((item.look && !item.look->castShadows) || !Sees(*view.camera, *item.filter) ||
        !InView(sun, item)) {
      continue;
    }
    depthShader.Set("uModel", item.model);
    DrawChunk(item);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  return sun;
}

// Drawn last at the far plane, so only the pixels nothing covers are shaded.
void Renderer::DrawSky(const View& view) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  skyShader.Use();
  skyShader.Set("uInverseViewProjection", glm::inverse(view.viewProjection));
  skyShader.Set("uEye", view.eye);
  skyShader.Set("uZenith", view.lighting.skyZenith);
  skyShader.Set("uHorizon", view.lighting.skyHorizon);
  glBindVertexArray(emptyVertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void Renderer::SetViewUniforms(const View& view) {
  const SceneLighting& lighting = view.lighting;
  meshShader.Set("uViewProjection", view.viewProjection);
  meshShader.Set("uTowardsSun", glm::normalize(lighting.towardsSun));
  meshShader.Set("uSunColor", lighting.sunColor);
  meshShader.Set("uAmbient", lighting.ambient);
  meshShader.Set("uEye", view.eye);
  meshShader.Set("uFogColor", lighting.skyHorizon);
  meshShader.Set("uFogDensity", lighting.fogDensity);
  meshShader.Set("uShadowMatrix", view.shadowMatrix);
  meshShader.Set("uShadowStrength", view.shadows ? 1.0f : 0.0f);
  meshShader.Set("uShadowTexel", 1.0f / static_cast<float>(ShadowMap::kResolution));
  meshShader.Set("uShadowMap", kShadowUnit);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadowMap.depthTexture());
}

std::vector<LightSample> Renderer::LightsInView(const View& view,
                                                const std::vector<Light*>& lights) {
  std::vector<LightSample> samples;
  samples.reserve(lights.size());
  for (const Light* light : lights) {
    samples.push_back(SampleOf(*light));
  }
  // Past this distance the fog is all but opaque (it covers 95%).
  const float density = view.lighting.fogDensity;
  const float visible =
      density > 0.0f ? std::sqrt(3.0f) / density : std::numeric_limits<float>::infinity();
  return LightSelection::Select(std::move(samples), view.eye, view.viewProjection, visible);
}

// Each draw gets only the lamps whose reach touches it: the shader loops over fewer.
void Renderer::SetLightsReaching(const Bounds& world, const std::vector<LightSample>& lights) {
  std::array<glm::vec4, LightSelection::kMaxLights> position{};
  std::array<glm::vec4, LightSelection::kMaxLights> color{};
  std::array<glm::vec4, LightSelection::kMaxLights> direction{};
  int count = 0;
  for (const LightSample& light : lights) {
    if (!world.Touches(light.position, light.range)) {
      continue;
    }
    const bool spot = light.type == LightType::Spot;
    const float half = glm::radians(std::clamp(light.spotAngle, 1.0f, 179.0f) / 2.0f);
    const auto i = static_cast<std::size_t>(count++);
    position[i] = glm::vec4(light.position, light.range);
    color[i] = glm::vec4(light.color, spot ? std::cos(half * kSpotSoftEdge) : kPointInnerCos);
    direction[i] =
        glm::vec4(glm::normalize(light.direction), spot ? std::cos(half) : kPointOuterCos);
  }
  meshShader.Set("uLightCount", count);
  if (count > 0) {
    meshShader.Set("uLightPosition", position.data(), count);
    meshShader.Set("uLightColor", color.data(), count);
    meshShader.Set("uLightDirection", direction.data(), count);
  }
}

void Renderer::DrawMeshes(const View& view, std::span<const Item* const> items,
                          const std::vector<LightSample>& lamps) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  meshShader.Use();
  SetViewUniforms(view);
  for (const Item* item : items) {
    SetLightsReaching(item->world, lamps);
    meshShader.Set("uModel", item->model);
    meshShader.Set("uNormalMatrix", item->normalMatrix);
    meshShader.Set("uColor", item->look ? item->look->color : kNoRendererColor);
    meshShader.Set("uEmission", item->look ? item->look->emission : glm::vec3(0.0f));
    DrawChunk(*item);
  }
}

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
  pixels.rgba.resize(static_cast<std::size_t>(pixels.size.x) *
                     static_cast<std::size_t>(pixels.size.y) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, pixels.size.x, pixels.size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
  return pixels;
}

}  // namespace platform
