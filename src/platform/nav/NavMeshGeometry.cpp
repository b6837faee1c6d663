/*
 * Collects meshes into one flat vertex, index and area list for a bake. A mesh is checked in full
 * before the shared lists change, so a rejected one leaves no trace, and its indices are then
 * shifted to where its vertices landed.
 */
#include "platform/nav/NavMeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <spdlog/spdlog.h>

namespace platform {

namespace {

bool IndicesInRange(const Mesh& mesh) {
  return std::all_of(mesh.indices.begin(), mesh.indices.end(),
                     [&](std::uint32_t index) { return index < mesh.vertices.size(); });
}

}  // namespace

void NavMeshGeometry::Append(const Mesh& mesh, const glm::mat4& toWorld, int area) {
  if (!IndicesInRange(mesh)) {
    spdlog::error(
        "NavMeshGeometry: a mesh of {} vertices has an index beyond them; left out "
        "of the bake",
        mesh.vertices.size());
    return;
  }
  // Staged separately, because a bad vertex may turn up after good ones have been converted.
  std::vector<float> placed;
  placed.reserve(3 * mesh.vertices.size());
  for (const glm::vec3& local : mesh.vertices) {
    const glm::vec3 world(toWorld * glm::vec4(local, 1.0f));
    if (!std::isfinite(world.x) || !std::isfinite(world.y) || !std::isfinite(world.z)) {
      spdlog::error(
          "NavMeshGeometry: a mesh has a vertex that is not finite in world space; "
          "left out of the bake");
      return;
    }
    placed.insert(placed.end(), {world.x, world.y, world.z});
  }
  // Taken before the insert: with 100 vertices already stored, the mesh's index 2 becomes 102.
  const int first = vertexCount();
  vertices.insert(vertices.end(), placed.begin(), placed.end());
  // A mirroring transform turns the winding round, and Recast takes the winding for the side
  // that faces up.
  const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.0f;
  // Incomplete trailing indices are ignored: 7 indices give two triangles.
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    int a = first + static_cast<int>(mesh.indices[i]);
    const int b = first + static_cast<int>(mesh.indices[i + 1]);
    int c = first + static_cast<int>(mesh.indices[i + 2]);
    if (mirrored) {
      std::swap(a, c);
    }
    triangles.insert(triangles.end(), {a, b, c});
    // One entry per triangle, which triangleCount() relies on.
    areas.push_back(static_cast<std::uint8_t>(area));
  }
}

}  // namespace platform
