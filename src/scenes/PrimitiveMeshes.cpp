/*
 * Builds meshes from four-cornered faces: one shared unit box, and a new flat ground mesh on each
 * call. Both go through AddFace, which gives every face its own vertices so that neighbouring
 * faces keep separate normals.
 */
#include "scenes/PrimitiveMeshes.h"

#include <array>
#include <cstdint>
#include <memory>

namespace busline {

namespace {

// The four corners of a face, counter-clockwise seen from outside, and its normal.
struct Face {
  glm::vec3 normal;
  std::array<glm::vec3, 4> corners;
};

// The box runs from -0.5 to 0.5 about its centre, so a scale equals the drawn size.
constexpr float h = 0.5f;  // half the side of the unit box
const std::array<Face, 6> kBoxFaces{{
    {{1, 0, 0}, {{{h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}}}},
    {{-1, 0, 0}, {{{-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}}}},
    {{0, 1, 0}, {{{-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}}}},
    {{0, -1, 0}, {{{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}}},
    {{0, 0, 1}, {{{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}}},
    {{0, 0, -1}, {{{h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}}}},
}};

void AddFace(platform::Mesh& mesh, const Face& face) {
  // Read before the corners are added, so it is the index of this face's first one. For the box's
  // second face it is 4, giving triangles 4, 5, 6 and 4, 6, 7.
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  for (const glm::vec3& corner : face.corners) {
    mesh.vertices.push_back(corner);
    mesh.normals.push_back(face.normal);
  }
  mesh.uvs.insert(mesh.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  mesh.indices.insert(mesh.indices.end(),
                      {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace

platform::MeshPtr PrimitiveMeshes::UnitBox() {
  // Made on the first call and then shared, so every caller holds the same mesh.
  static const platform::MeshPtr box = [] {
    auto mesh = std::make_shared<platform::Mesh>();
    for (const Face& face : kBoxFaces) {
      AddFace(*mesh, face);
    }
    return mesh;
  }();
  return box;
}

platform::MeshPtr PrimitiveMeshes::Ground(const std::vector<TownLayout::Area>& areas, float y) {
  auto mesh = std::make_shared<platform::Mesh>();
  for (const TownLayout::Area& a : areas) {
    // Starting from z1 makes the corners run counter-clockwise seen from above, provided x0 < x1
    // and z0 < z1; swapped bounds on one axis would turn the face downwards. An empty list gives
    // an empty mesh.
    AddFace(*mesh,
            {{0, 1, 0}, {{{a.x0, y, a.z1}, {a.x1, y, a.z1}, {a.x1, y, a.z0}, {a.x0, y, a.z0}}}});
  }
  return mesh;
}

}  // namespace busline
