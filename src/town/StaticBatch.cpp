/*
 * Gathers the town's fixed geometry into a few large meshes and turns them into scene objects.
 * Callers fetch the mesh for a look with Into, or use the solids and kerbs meshes, and append
 * shapes with the Add functions, which shift each shape's indices past the vertices already there.
 * Emit then makes colliders from solids and kerbs and drawn objects from the looks, merging looks
 * that can share a draw. It hands over the collected meshes themselves where no merging is needed,
 * so fill the batch before calling it. A second call would create a second set of objects.
 */
#include "town/StaticBatch.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MeshFilter.h"
#include "platform/core/MeshRenderer.h"
#include "platform/physics/MeshCollider.h"
#include "town/PrimitiveMeshes.h"

namespace busline {

namespace {

// The index the next vertex will get. Read it before appending: with 24 vertices present, a part's
// index 3 must become 27.
std::uint32_t NextIndex(const platform::Mesh& mesh) {
  return static_cast<std::uint32_t>(mesh.vertices.size());
}

// Appends one flat convex face with its own vertices, so that its edges stay sharp. The normal
// comes from the first three corners, which must not lie in a line, and faces the side from which
// they run counter-clockwise: (0,0,0), (0,0,1), (1,0,1) gives (0,1,0), up. Further corners must
// lie in the same plane.
void AddFlat(platform::Mesh& into, std::initializer_list<glm::vec3> corners) {
  const glm::vec3* c = corners.begin();
  const glm::vec3 normal = glm::normalize(glm::cross(c[1] - c[0], c[2] - c[0]));
  const std::uint32_t first = NextIndex(into);
  for (const glm::vec3& corner : corners) {
    into.vertices.push_back(corner);
    into.normals.push_back(normal);
  }
  // A fan from the first corner: three corners give one triangle, four give 0-1-2 and 0-2-3.
  for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
    into.indices.insert(into.indices.end(), {first, first + i, first + i + 1});
  }
}

// Whether two looks may be one mesh, their colours and glow in its vertices: a blended look is
// drawn apart, as the renderer sorts blended meshes far to near.
bool DrawnAlike(const StaticBatch::Look& a, const StaticBatch::Look& b) {
  // Colour and emission are not compared, because merging moves them into the vertices. Shadow
  // casting and layer belong to the whole object and so must match. A look with opacity 0.45 joins
  // no look of another name.
  return a.name == b.name || (a.color.a >= 1.0f && b.color.a >= 1.0f &&
                              a.castShadows == b.castShadows && a.layer == b.layer);
}

// The order matters: once AddMesh has added the vertices, resize fills only the new places with
// this look's values and leaves earlier parts as they were. This relies on colours and emissions
// having matched the vertex count before the call.
void Append(platform::Mesh& into, const platform::Mesh& part, const StaticBatch::Look& look) {
  StaticBatch::AddMesh(into, part);
  into.colors.resize(into.vertices.size(), look.color);
  into.emissions.resize(into.vertices.size(), look.emission);
}

// Looks drawn as one object: a single look in its renderer's colour and glow, several merged
// into one mesh with theirs in its vertices.
struct Drawn {
  // Never empty in use: Emit starts each group with one look, and look() and Mesh() read the front
  // without checking.
  std::vector<std::pair<StaticBatch::Look, std::shared_ptr<const platform::Mesh>>> parts;

  const StaticBatch::Look& look() const { return parts.front().first; }
  bool merged() const { return parts.size() > 1; }
  std::shared_ptr<const platform::Mesh> Mesh() const {
    if (!merged()) {
      // A lone look shares the collected mesh without a copy; merging builds a new mesh and leaves
      // the parts untouched.
      return parts.front().second;
    }
    auto mesh = std::make_shared<platform::Mesh>();
    for (const auto& [look, part] : parts) {
      Append(*mesh, *part, look);
    }
    return mesh;
  }
};

}  // namespace

// Finds the mesh by the look's name alone, so a second look with a known name but another colour
// gets the first one's mesh and its colour is ignored. The reference outlasts growth of the list,
// as each mesh is held by its own shared pointer.
platform::Mesh& StaticBatch::Into(const Look& look) {
  const auto found = std::find_if(looks.begin(), looks.end(),
                                  [&](const auto& entry) { return entry.first.name == look.name; });
  if (found != looks.end()) {
    return *found->second;
  }
  return *looks.emplace_back(look, std::make_shared<platform::Mesh>()).second;
}

// Scales the unit box, turns it, then moves it: with no turn, size (2, 4, 6) at (10, 2, 0) takes
// corner (0.5, 0.5, 0.5) to (11, 4, 3). The normals need only the turn, since scaling a box along
// its own axes leaves its faces' directions alone. Sizes should be positive; a negative one would
// flip the winding.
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

// Copies positions, normals and shifted indices only; the part's texture coordinates and colours
// are left behind. The two meshes must be different objects, since the part is read while the
// target grows.
void StaticBatch::AddMesh(platform::Mesh& into, const platform::Mesh& part) {
  assert(part.normals.size() == part.vertices.size() &&
         "StaticBatch::AddMesh: give the part a normal per vertex");
  const std::uint32_t first = NextIndex(into);
  into.vertices.insert(into.vertices.end(), part.vertices.begin(), part.vertices.end());
  into.normals.insert(into.normals.end(), part.normals.begin(), part.normals.end());
  for (const std::uint32_t index : part.indices) {
    into.indices.push_back(first + index);
  }
}

// Corners go round the face in order. The fourth has no say in the normal, so all four need to lie
// in one plane.
void StaticBatch::AddQuad(platform::Mesh& into, const std::array<glm::vec3, 4>& corners) {
  AddFlat(into, {corners[0], corners[1], corners[2], corners[3]});
}

void StaticBatch::AddTriangle(platform::Mesh& into, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  AddFlat(into, {a, b, c});
}

void StaticBatch::Emit(platform::Scene& scene, platform::Transform& parent) const {
  // With no triangles there is no object at all, rather than a collider on an empty mesh.
  if (!solids->indices.empty()) {
    platform::GameObject* solidObject = scene.CreateObject("TownSolids", &parent);
    solidObject->layer = kTownLayer;
    solidObject->AddComponent<platform::MeshCollider>()->sharedMesh = solids;
  }
  if (!kerbs->indices.empty()) {
    platform::GameObject* kerbObject = scene.CreateObject("TownKerbs", &parent);
    kerbObject->layer = kKerbLayer;
    kerbObject->AddComponent<platform::MeshCollider>()->sharedMesh = kerbs;
  }
  std::vector<Drawn> drawn;
  for (const auto& [look, mesh] : looks) {
    // Into creates an entry as soon as it is asked, so a look may have had nothing added to it.
    if (mesh->indices.empty()) {
      continue;
    }
    // Named again for the lambda: clang 14, which builds the fuzz targets, cannot capture a
    // structured binding.
    const auto alike = std::find_if(
        drawn.begin(), drawn.end(),
        [&, &wanted = look](const Drawn& other) { return DrawnAlike(other.look(), wanted); });
    if (alike == drawn.end()) {
      drawn.push_back({{{look, mesh}}});
    } else {
      alike->parts.emplace_back(look, mesh);
    }
  }
  for (const Drawn& group : drawn) {
    // A merged object carries the name of its first look only, so the other looks' names do not
    // appear in the scene.
    platform::GameObject* object = scene.CreateObject(group.look().name, &parent);
    object->layer = group.look().layer;
    object->AddComponent<platform::MeshFilter>()->mesh = group.Mesh();
    auto* renderer = object->AddComponent<platform::MeshRenderer>();
    // White and no glow keep the renderer neutral for a merged mesh, whose vertices already hold
    // each look's colour and emission; using the first look's values would tint the others.
    renderer->color = group.merged() ? glm::vec4(1.0f) : group.look().color;
    renderer->emission = group.merged() ? glm::vec3(0.0f) : group.look().emission;
    renderer->castShadows = group.look().castShadows;
  }
}

}  // namespace busline
