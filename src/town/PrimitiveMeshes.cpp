#include "town/PrimitiveMeshes.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace busline {

namespace {

// Round shapes' segments around and rings from pole to pole, fine or coarse.
struct Rounding {
  int segments;
  int rings;
};
constexpr Rounding kFine{16, 8};
constexpr Rounding kCoarse{8, 4};

Rounding RoundingFor(PrimitiveMeshes::Smoothness smoothness) {
  return smoothness == PrimitiveMeshes::Smoothness::kCoarse ? kCoarse : kFine;
}

// The four corners of a face, counter-clockwise seen from outside, and its normal.
struct Face {
  glm::vec3 normal;
  std::array<glm::vec3, 4> corners;
};

constexpr float h = 0.5f;  // half the side of the unit box
const std::array<Face, 6> kBoxFaces{{
    {{1, 0, 0}, {{{h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}}}},
    {{-1, 0, 0}, {{{-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}}}},
    {{0, 1, 0}, {{{-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}}}},
    {{0, -1, 0}, {{{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}}},
    {{0, 0, 1}, {{{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}}},
    {{0, 0, -1}, {{{h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}}}},
}};

std::uint32_t NextIndex(const platform::Mesh& mesh) {
  return static_cast<std::uint32_t>(mesh.vertices.size());
}

void AddVertex(platform::Mesh& mesh, glm::vec3 position, glm::vec3 normal) {
  mesh.vertices.push_back(position);
  mesh.normals.push_back(normal);
  mesh.uvs.emplace_back(0.0f, 0.0f);
}

constexpr float kGroundTile = 24.0f;  // metres, the longest side of a ground tile

// The point `step` of `steps` equal steps from `from` to `to`.
float Between(float from, float to, int step, int steps) {
  return from + (to - from) * static_cast<float>(step) / static_cast<float>(steps);
}

void AddFace(platform::Mesh& mesh, const Face& face) {
  const std::uint32_t first = NextIndex(mesh);
  for (const glm::vec3& corner : face.corners) {
    mesh.vertices.push_back(corner);
    mesh.normals.push_back(face.normal);
  }
  mesh.uvs.insert(mesh.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  mesh.indices.insert(mesh.indices.end(),
                      {first, first + 1, first + 2, first, first + 2, first + 3});
}

// How far the path a → b → c turns left seen along `normal`: above zero at a convex corner.
float LeftTurn(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 normal) {
  return glm::dot(glm::cross(b - a, c - b), normal);
}

bool InTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 normal) {
  return LeftTurn(a, b, p, normal) >= 0.0f && LeftTurn(b, c, p, normal) >= 0.0f &&
         LeftTurn(c, a, p, normal) >= 0.0f;
}

// Whether the corner at `at` of the polygon still made of `left` can be cut off alone: it turns
// left and no other corner lies in the triangle it makes with its neighbours.
bool IsEar(std::span<const glm::vec3> points, const std::vector<std::uint32_t>& left,
           std::size_t at, glm::vec3 normal) {
  const glm::vec3 a = points[left[(at + left.size() - 1) % left.size()]];
  const glm::vec3 b = points[left[at]];
  const glm::vec3 c = points[left[(at + 1) % left.size()]];
  if (LeftTurn(a, b, c, normal) <= 0.0f) {
    return false;
  }
  return std::none_of(left.begin(), left.end(), [&](std::uint32_t other) {
    const glm::vec3 p = points[other];
    return p != a && p != b && p != c && InTriangle(p, a, b, c, normal);
  });
}

// A flat polygon, convex or not, counter-clockwise seen along `normal`: its corners are cut off
// one at a time, so that every triangle faces `normal` even where the outline bends inwards.
void AddPolygon(platform::Mesh& mesh, std::span<const glm::vec3> points, glm::vec3 normal) {
  const std::uint32_t first = NextIndex(mesh);
  for (const glm::vec3& point : points) {
    AddVertex(mesh, point, normal);
  }
  std::vector<std::uint32_t> left(points.size());
  std::iota(left.begin(), left.end(), 0u);
  const auto addTriangle = [&](std::size_t a, std::size_t b, std::size_t c) {
    mesh.indices.insert(mesh.indices.end(), {first + left[a], first + left[b], first + left[c]});
  };
  while (left.size() > 3) {
    std::size_t ear = 0;
    while (ear < left.size() && !IsEar(points, left, ear, normal)) {
      ++ear;
    }
    if (ear == left.size()) {
      break;  // only corners in a line are left: the fan below covers them
    }
    addTriangle((ear + left.size() - 1) % left.size(), ear, (ear + 1) % left.size());
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(ear));
  }
  for (std::size_t i = 1; i + 1 < left.size(); ++i) {
    addTriangle(0, i, i + 1);
  }
}

// Joins ring r to ring r + 1 of a lathe whose rings hold `ringSize` vertices each.
void AddLatheQuads(platform::Mesh& mesh, std::uint32_t first, int rings, int ringSize) {
  const auto size = static_cast<std::uint32_t>(ringSize);
  for (std::uint32_t r = 0; r + 1 < static_cast<std::uint32_t>(rings); ++r) {
    for (std::uint32_t s = 0; s + 1 < size; ++s) {
      const std::uint32_t a = first + r * size + s;
      const std::uint32_t b = a + size;
      mesh.indices.insert(mesh.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
  }
}

glm::vec3 Around(float angle) {
  return {std::cos(angle), 0.0f, -std::sin(angle)};
}

// The point `segment` of `segments` round the y axis.
glm::vec3 AroundAt(int segment, int segments) {
  return Around(glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments));
}

// A surface of revolution about y in `segments` through the profile points (radius, height), the
// first at the bottom; each profile point carries the normal's (outward, up) components.
std::shared_ptr<platform::Mesh> Lathe(std::span<const glm::vec4> profile, int segments) {
  auto mesh = std::make_shared<platform::Mesh>();
  const std::uint32_t first = NextIndex(*mesh);
  for (const glm::vec4& p : profile) {
    for (int s = 0; s <= segments; ++s) {
      const glm::vec3 out = AroundAt(s, segments);
      AddVertex(*mesh, out * p.x + glm::vec3(0.0f, p.y, 0.0f),
                glm::normalize(out * p.z + glm::vec3(0.0f, p.w, 0.0f)));
    }
  }
  AddLatheQuads(*mesh, first, static_cast<int>(profile.size()), segments + 1);
  return mesh;
}

// Profile points of a half sphere of `radius` about height `centre` in `rings` / 2 rings, from its
// equator to the pole `pole` (+1 up, -1 down), bottom first.
void AddCap(std::vector<glm::vec4>& profile, float radius, float centre, float pole, int rings) {
  const int half = rings / 2;
  for (int r = 0; r <= half; ++r) {
    const int ring = pole > 0.0f ? r : half - r;
    const float angle = glm::half_pi<float>() * static_cast<float>(ring) / static_cast<float>(half);
    const glm::vec2 normal{std::cos(angle), pole * std::sin(angle)};
    profile.emplace_back(radius * normal.x, centre + radius * normal.y, normal.x, normal.y);
  }
}

platform::MeshPtr MakeCylinder() {
  const std::array<glm::vec4, 2> side{{{h, -h, 1.0f, 0.0f}, {h, h, 1.0f, 0.0f}}};
  auto mesh = Lathe(side, kFine.segments);
  std::array<glm::vec3, kFine.segments> top{};
  std::array<glm::vec3, kFine.segments> bottom{};
  for (int s = 0; s < kFine.segments; ++s) {
    const glm::vec3 out = AroundAt(s, kFine.segments);
    top[static_cast<std::size_t>(s)] = out * h + glm::vec3(0.0f, h, 0.0f);
    bottom[static_cast<std::size_t>(kFine.segments - 1 - s)] = out * h - glm::vec3(0.0f, h, 0.0f);
  }
  AddPolygon(*mesh, top, {0.0f, 1.0f, 0.0f});
  AddPolygon(*mesh, bottom, {0.0f, -1.0f, 0.0f});
  return mesh;
}

}  // namespace

platform::MeshPtr PrimitiveMeshes::UnitBox() {
  static const platform::MeshPtr box = [] {
    auto mesh = std::make_shared<platform::Mesh>();
    for (const Face& face : kBoxFaces) {
      AddFace(*mesh, face);
    }
    return mesh;
  }();
  return box;
}

platform::MeshPtr PrimitiveMeshes::UnitCylinder() {
  static const platform::MeshPtr cylinder = MakeCylinder();
  return cylinder;
}

platform::MeshPtr PrimitiveMeshes::UnitSphere(Smoothness smoothness) {
  const auto make = [](Rounding rounding) -> platform::MeshPtr {
    std::vector<glm::vec4> profile;
    AddCap(profile, h, 0.0f, -1.0f, rounding.rings);
    profile.pop_back();  // the equator is the first ring of the upper half too
    AddCap(profile, h, 0.0f, 1.0f, rounding.rings);
    return Lathe(profile, rounding.segments);
  };
  static const platform::MeshPtr fine = make(kFine);
  static const platform::MeshPtr coarse = make(kCoarse);
  return smoothness == Smoothness::kCoarse ? coarse : fine;
}

platform::MeshPtr PrimitiveMeshes::Capsule(float radius, float height, Smoothness smoothness) {
  assert(radius > 0.0f && height >= 2.0f * radius &&
         "PrimitiveMeshes::Capsule: give a positive radius and a height of at least 2 × radius");
  const Rounding rounding = RoundingFor(smoothness);
  const float centre = height / 2.0f - radius;
  std::vector<glm::vec4> profile;
  AddCap(profile, radius, -centre, -1.0f, rounding.rings);
  AddCap(profile, radius, centre, 1.0f, rounding.rings);
  return Lathe(profile, rounding.segments);
}

platform::MeshPtr PrimitiveMeshes::Extruded(std::span<const glm::vec2> outline, float width) {
  assert(outline.size() >= 3 && "PrimitiveMeshes::Extruded: an outline needs three points");
  auto mesh = std::make_shared<platform::Mesh>();
  const float half = width / 2.0f;
  // Seen from -x, z runs to the right as in the outline's own drawing; from +x it runs left.
  std::vector<glm::vec3> left;
  std::vector<glm::vec3> right;
  for (const glm::vec2& p : outline) {
    left.emplace_back(-half, p.y, p.x);
  }
  for (auto p = outline.rbegin(); p != outline.rend(); ++p) {
    right.emplace_back(half, p->y, p->x);
  }
  AddPolygon(*mesh, right, {1.0f, 0.0f, 0.0f});
  AddPolygon(*mesh, left, {-1.0f, 0.0f, 0.0f});
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i];
    const glm::vec2 b = outline[(i + 1) % outline.size()];
    const glm::vec2 along = glm::normalize(b - a);
    // Going counter-clockwise, the outside is to the right of the walking direction.
    const glm::vec3 normal{0.0f, -along.x, along.y};
    AddFace(*mesh,
            {normal, {{{-half, a.y, a.x}, {half, a.y, a.x}, {half, b.y, b.x}, {-half, b.y, b.x}}}});
  }
  return mesh;
}

platform::MeshPtr PrimitiveMeshes::Ground(const std::vector<TownLayout::Area>& areas, float y) {
  auto mesh = std::make_shared<platform::Mesh>();
  for (const TownLayout::Area& a : areas) {
    // Tiles rather than one quad, so a renderer can light and cull the ground piece by piece.
    const int across = std::max(1, static_cast<int>(std::ceil((a.x1 - a.x0) / kGroundTile)));
    const int along = std::max(1, static_cast<int>(std::ceil((a.z1 - a.z0) / kGroundTile)));
    for (int i = 0; i < across; ++i) {
      const float x0 = Between(a.x0, a.x1, i, across);
      const float x1 = Between(a.x0, a.x1, i + 1, across);
      for (int j = 0; j < along; ++j) {
        const float z0 = Between(a.z0, a.z1, j, along);
        const float z1 = Between(a.z0, a.z1, j + 1, along);
        AddFace(*mesh, {{0, 1, 0}, {{{x0, y, z1}, {x1, y, z1}, {x1, y, z0}, {x0, y, z0}}}});
      }
    }
  }
  return mesh;
}

platform::MeshPtr PrimitiveMeshes::InsideOut(const platform::Mesh& mesh) {
  auto inside = std::make_shared<platform::Mesh>(mesh);
  for (glm::vec3& normal : inside->normals) {
    normal = -normal;
  }
  for (std::size_t i = 0; i + 2 < inside->indices.size(); i += 3) {
    std::swap(inside->indices[i + 1], inside->indices[i + 2]);
  }
  return inside;
}

platform::MeshPtr PrimitiveMeshes::Merged(std::span<const Piece> pieces) {
  auto merged = std::make_shared<platform::Mesh>();
  for (const Piece& piece : pieces) {
    assert(piece.mesh->normals.size() == piece.mesh->vertices.size() &&
           "PrimitiveMeshes::Merged: give pieces with a normal per vertex");
    const auto first = static_cast<std::uint32_t>(merged->vertices.size());
    for (const glm::vec3& vertex : piece.mesh->vertices) {
      merged->vertices.push_back(piece.centre + piece.turn * (vertex * piece.scale));
    }
    // Normals under a non-uniform scale go by the inverse scale.
    for (const glm::vec3& normal : piece.mesh->normals) {
      merged->normals.push_back(piece.turn * glm::normalize(normal / piece.scale));
    }
    for (const std::uint32_t index : piece.mesh->indices) {
      merged->indices.push_back(first + index);
    }
  }
  const bool shaded = std::any_of(pieces.begin(), pieces.end(),
                                  [](const Piece& piece) { return piece.shade != 1.0f; });
  if (shaded) {
    for (const Piece& piece : pieces) {
      merged->colors.insert(merged->colors.end(), piece.mesh->vertices.size(),
                            glm::vec4(glm::vec3(piece.shade), 1.0f));
    }
  }
  return merged;
}

}  // namespace busline
