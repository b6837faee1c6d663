// Flat road layouts for the navigation tests and benchmark: square blocks separated and
// surrounded by roads, the grid's corner at the origin. Header-only so the benchmark shares it.
#pragma once

#include <cmath>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Mesh.h"

namespace platform::navtest {

// A quad facing up (counter-clockwise seen from above) over [x0, x1] × [z0, z1] at height y.
inline void AddQuad(Mesh& mesh, float x0, float z0, float x1, float z1, float y = 0.0f) {
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}});
  mesh.indices.insert(mesh.indices.end(),
                      {first, first + 1, first + 2, first, first + 2, first + 3});
}

inline MeshPtr QuadMesh(float x0, float z0, float x1, float z1, float y = 0.0f) {
  auto mesh = std::make_shared<Mesh>();
  AddQuad(*mesh, x0, z0, x1, z1, y);
  return mesh;
}

struct RoadGrid {
  int blocks;  // per side
  float blockSize;
  float roadWidth;

  float pitch() const { return blockSize + roadWidth; }
  float extent() const { return static_cast<float>(blocks) * pitch() + roadWidth; }
  // The centre line of road i (0..blocks), the same along x and along z.
  float RoadCentre(int i) const { return static_cast<float>(i) * pitch() + roadWidth / 2.0f; }
  float BlockCentre(int i) const {
    return static_cast<float>(i) * pitch() + roadWidth + blockSize / 2.0f;
  }

  // One strip per road in each direction; the strips overlap at the crossings.
  MeshPtr RoadMesh() const {
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i <= blocks; ++i) {
      const float edge = static_cast<float>(i) * pitch();
      AddQuad(*mesh, edge, 0.0f, edge + roadWidth, extent());
      AddQuad(*mesh, 0.0f, edge, extent(), edge + roadWidth);
    }
    return mesh;
  }

  // On the road surface: inside the grid and not inside a block.
  bool OnRoad(glm::vec3 point) const {
    const bool inside =
        point.x >= 0.0f && point.z >= 0.0f && point.x <= extent() && point.z <= extent();
    return inside && !(BetweenRoads(point.x) && BetweenRoads(point.z));
  }

  // Where two roads cross.
  bool InCrossing(glm::vec3 point) const {
    return OnRoad(point) && !BetweenRoads(point.x) && !BetweenRoads(point.z);
  }
  // Crossing (i, j) is where road i along z meets road j along x.
  glm::ivec2 CrossingOf(glm::vec3 point) const {
    return {static_cast<int>(point.x / pitch()), static_cast<int>(point.z / pitch())};
  }

 private:
  bool BetweenRoads(float coordinate) const { return std::fmod(coordinate, pitch()) > roadWidth; }
};

}  // namespace platform::navtest
