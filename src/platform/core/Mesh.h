// Triangle geometry shared by rendering, static colliders and the navigation-mesh bake.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

struct Mesh {
  std::vector<glm::vec3> vertices;  // local space
  std::vector<glm::vec3> normals;   // one per vertex, or empty
  std::vector<glm::vec2> uvs;       // one per vertex, or empty
  // One per vertex (0 to 1): the colour, times the renderer's, and the light of its own, added
  // to the renderer's; empty: white and none. A triangle takes its last vertex's, so merged
  // parts of many looks draw as one mesh.
  std::vector<glm::vec4> colors;
  std::vector<glm::vec3> emissions;
  // Three per triangle a, b, c, wound so that cross(b - a, c - a) points outwards, the way the
  // normals do. The renderer draws front faces only, so a flat piece shows from the side its
  // normals point to, and a mirroring (negative) scale would turn a mesh inside out.
  std::vector<std::uint32_t> indices;

  std::size_t triangleCount() const { return indices.size() / 3; }
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace platform
