#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/MeshFilter.h"
#include "platform/core/MeshRenderer.h"
#include "platform/nav/LineRenderer.h"
#include "platform/render/CameraMatrices.h"
#include "platform/render/LineRibbon.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {

constexpr glm::vec4 kNoRendererColor{0.7f, 0.7f, 0.7f, 1.0f};

constexpr std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uViewProjection * world;
}
)";

// Lit on the side that faces the camera, so a mesh wound either way looks solid.
constexpr std::string_view kMeshFragment = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uTowardsSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDensity;
layout(location = 0) out vec4 oColor;
void main() {
  vec3 toEye = uEye - vWorld;
  vec3 n = normalize(vNormal);
  if (dot(n, toEye) < 0.0) n = -n;
  vec3 lit = uColor.rgb * (uAmbient + uSunColor * max(dot(n, uTowardsSun), 0.0));
  float fogDepth = length(toEye) * uFogDensity;
  float fog = 1.0 - exp(-fogDepth * fogDepth);
  oColor = vec4(mix(lit, uFogColor, clamp(fog, 0.0, 1.0)), uColor.a);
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
  }
  for (Transform* child : object.transform().Children()) {
    CollectFrom(child->gameObject(), drawables);
  }
}

bool Sees(const Camera& camera, const Component& drawn) {
  return (camera.cullingMask & Layers::Mask(drawn.gameObject().layer)) != 0;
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

}  // namespace

Renderer::Renderer(const std::filesystem::path& fontFile)
    : meshShader(kMeshVertex, kMeshFragment),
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
  // Render-target cameras (the minimap) wait for textures on the HUD.
  std::erase_if(drawables.cameras,
                [](const Camera* camera) { return !camera->targetTexture.empty(); });
  std::stable_sort(drawables.cameras.begin(), drawables.cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return drawables;
}

void Renderer::Draw() {
  const glm::vec2 screen = Canvas::screenSize();
  glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
  glDisable(GL_SCISSOR_TEST);
  glClearColor(lighting.skyHorizon.r, lighting.skyHorizon.g, lighting.skyHorizon.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const Drawables drawables = Collect();
  for (const Camera* camera : drawables.cameras) {
    DrawView(*camera, drawables, screen);
  }
  ui.Draw(Canvas::ActiveCanvases(), screen, [](const std::string&) { return 0u; });
  meshes.Collect();
}

void Renderer::DrawView(const Camera& camera, const Drawables& drawables, glm::vec2 screen) {
  glClear(GL_DEPTH_BUFFER_BIT);
  const glm::mat4 viewProjection = CameraMatrices::Projection(camera, screen.x / screen.y) *
                                   CameraMatrices::View(camera.transform());
  const glm::vec3 eye = camera.transform().position();
  DrawSky(viewProjection, eye);
  DrawMeshes(camera, drawables.meshes, viewProjection, eye);
  DrawLines(camera, drawables.lines, viewProjection);
}

void Renderer::DrawSky(const glm::mat4& viewProjection, glm::vec3 eye) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  skyShader.Use();
  skyShader.Set("uInverseViewProjection", glm::inverse(viewProjection));
  skyShader.Set("uEye", eye);
  skyShader.Set("uZenith", lighting.skyZenith);
  skyShader.Set("uHorizon", lighting.skyHorizon);
  glBindVertexArray(emptyVertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void Renderer::DrawMeshes(const Camera& camera, const std::vector<MeshFilter*>& filters,
                          const glm::mat4& viewProjection, glm::vec3 eye) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  meshShader.Use();
  meshShader.Set("uViewProjection", viewProjection);
  meshShader.Set("uTowardsSun", glm::normalize(lighting.towardsSun));
  meshShader.Set("uSunColor", lighting.sunColor);
  meshShader.Set("uAmbient", lighting.ambient);
  meshShader.Set("uEye", eye);
  meshShader.Set("uFogColor", lighting.skyHorizon);
  meshShader.Set("uFogDensity", lighting.fogDensity);
  for (const MeshFilter* filter : filters) {
    if (!filter->mesh || filter->mesh->indices.empty() || !Sees(camera, *filter)) {
      continue;
    }
    const auto* look = filter->gameObject().GetComponent<MeshRenderer>();
    if (look && !look->enabled()) {
      continue;
    }
    const glm::mat4 model = filter->transform().localToWorldMatrix();
    meshShader.Set("uModel", model);
    meshShader.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
    meshShader.Set("uColor", look ? look->color : kNoRendererColor);
    const MeshCache::GpuMesh& gpu = meshes.Get(filter->mesh);
    glBindVertexArray(gpu.vertexArray);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
  }
}

void Renderer::DrawLines(const Camera& camera, const std::vector<LineRenderer*>& lines,
                         const glm::mat4& viewProjection) {
  std::vector<RibbonVertex> vertices;
  for (const LineRenderer* line : lines) {
    if (Sees(camera, *line)) {
      const std::vector<RibbonVertex> ribbon = LineRibbon::Build(WorldPoints(*line), *line);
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
  lineShader.Set("uViewProjection", viewProjection);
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
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, pixels.size.x, pixels.size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
  return pixels;
}

}  // namespace platform
