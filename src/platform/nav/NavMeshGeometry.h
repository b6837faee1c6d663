// The bake's input: world-space triangles of every source, packed the way Recast reads them.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Mesh.h"

namespace platform {

class NavMeshGeometry {
 public:
  // Adds `mesh` moved by `toWorld`, every triangle in `area`. A mesh with an index out of range
  // or a vertex that is not finite is logged and skipped whole, so the bake never reads outside
  // the data; a mirroring transform keeps the triangles facing up.
  void Append(const Mesh& mesh, const glm::mat4& toWorld, int area);

  bool empty() const { return areas.empty(); }
  int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
  int triangleCount() const { return static_cast<int>(areas.size()); }
  const std::vector<float>& vertexData() const { return vertices; }   // x, y, z per vertex
  const std::vector<int>& triangleData() const { return triangles; }  // three per triangle
  const std::vector<std::uint8_t>& triangleAreas() const { return areas; }
  bool operator==(const NavMeshGeometry&) const = default;

 private:
  std::vector<float> vertices;
  std::vector<int> triangles;
  std::vector<std::uint8_t> areas;
};

}  // namespace platform
