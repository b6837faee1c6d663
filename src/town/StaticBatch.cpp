#include "town/StaticBatch.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/MeshFilter.h"
#include "platform/core/MeshRenderer.h"
#include "platform/physics/MeshCollider.h"
#include "town/PrimitiveMeshes.h"

namespace busline {

namespace {

std::uint32_t NextIndex(const platform::Mesh& mesh) {
  return static_cast<std::uint32_t>(mesh.vertices.size());
}

void AddFlat(platform::Mesh& into, std::initializer_list<glm::vec3> corners) {
  const glm::vec3* c = corners.begin();
  const glm::vec3 normal = glm::normalize(glm::cross(c[1] - c[0], c[2] - c[0]));
  const std::uint32_t first = NextIndex(into);
  for (const glm::vec3& corner : corners) {
    into.vertices.push_back(corner);
    into.normals.push_back(normal);
  }
  for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
    into.indices.insert(into.indices.end(), {first, first + i, first + i + 1});
  }
}

}  // namespace

platform::Mesh& StaticBatch::Into(const Look& look) {
  const auto found = std::find_if(looks.begin(), looks.end(),
                                  [&](const auto& entry) { return entry.first.name == look.name; });
  if (found != looks.end()) {
    return *found->second;
  }
  return *looks.emplace_back(look, std::make_shared<platform::Mesh>()).second;
}

void StaticBatch::AddBox(platform::Mesh& into, glm::vec3 centre, glm::vec3 size, glm::quat turn) {
  static const platform::MeshPtr unit = PrimitiveMeshes::UnitBox();
  const std::uint32_t first = NextIndex(into);
  for (std::size_t i = 0; i < unit->vertices.size(); ++i) {
    into.vertices.push_back(centre + turn * (unit->vertices[i] * size));
    into.normals.push_back(turn * unit->normals[i]);
  }
  for (const std::uint32_t index : unit->indices) {
    into.indices.push_back(first + index);
  }
}

void StaticBatch::AddQuad(platform::Mesh& into, const std::array<glm::vec3, 4>& corners) {
  AddFlat(into, {corners[0], corners[1], corners[2], corners[3]});
}

void StaticBatch::AddTriangle(platform::Mesh& into, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  AddFlat(into, {a, b, c});
}

void StaticBatch::Emit(platform::Scene& scene, platform::Transform& parent) const {
  if (!solids->indices.empty()) {
    scene.CreateObject("TownSolids", &parent)->AddComponent<platform::MeshCollider>()->sharedMesh =
        solids;
  }
  for (const auto& [look, mesh] : looks) {
    if (mesh->indices.empty()) {
      continue;
    }
    platform::GameObject* object = scene.CreateObject(look.name, &parent);
    object->layer = look.layer;
    object->AddComponent<platform::MeshFilter>()->mesh = mesh;
    auto* renderer = object->AddComponent<platform::MeshRenderer>();
    renderer->color = look.color;
    renderer->emission = look.emission;
    renderer->castShadows = look.castShadows;
  }
}

}  // namespace busline
