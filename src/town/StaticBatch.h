// The town's static shapes merged by look, and the looks that draw alike (the same shadows,
// layer and glow) merged again into one mesh with their colours in its vertices, so thousands of
// parts of a dozen colours cost a few draws (the renderer still culls a wide mesh cell by cell).
// The builders add boxes, quads and triangles in world space, then emit the drawn objects.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Layers.h"
#include "platform/core/Mesh.h"
#include "platform/core/Scene.h"

namespace busline {

class StaticBatch {
 public:
  // How a merged mesh is drawn; the name tells the emitted object and keys the look.
  struct Look {
    std::string name;
    glm::vec4 color{1.0f};
    glm::vec3 emission{0.0f};
    bool castShadows = true;
    int layer = platform::Layers::kDefault;  // the emitted object's, for cameras to leave it out
  };

  // The mesh that gathers the shapes of `look`, made on first use; it lives as long as this batch
  // and the objects it emits.
  platform::Mesh& Into(const Look& look);

  // A box of `size` centred on `centre` and turned by `turn`.
  static void AddBox(platform::Mesh& into, glm::vec3 centre, glm::vec3 size,
                     glm::quat turn = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // A flat quad, its corners counter-clockwise seen from the side it faces.
  static void AddQuad(platform::Mesh& into, const std::array<glm::vec3, 4>& corners);
  static void AddTriangle(platform::Mesh& into, glm::vec3 a, glm::vec3 b, glm::vec3 c);
  // Every triangle of `part`, in `into`'s space. `part` must have a normal per vertex.
  static void AddMesh(platform::Mesh& into, const platform::Mesh& part);

  // What the bus must not drive through (building walls, tree trunks): one static triangle mesh
  // for the whole town, as a box collider each would cost its own shape and body.
  platform::Mesh& Solids() { return *solids; }
  // The town's fixed colliders besides the kerbs (walls, the ground, the roads and lots) are on a
  // layer of their own, which the volumes carried by movers pass over.
  static constexpr int kTownLayer = 14;
  static constexpr const char* kTownLayerName = "Town";
  // What only the bus must not drive through (the kerbs): on a layer of its own, which people on
  // foot walk through and step up over.
  static constexpr int kKerbLayer = 12;
  static constexpr const char* kKerbLayerName = "Kerb";
  platform::Mesh& Kerbs() { return *kerbs; }

  // One drawn object per set of looks drawn alike, named after the first look of it (a blended
  // look is a set of its own), and the objects "TownSolids" and "TownKerbs" colliding with the
  // solids and the kerbs, under `parent`.
  void Emit(platform::Scene& scene, platform::Transform& parent) const;

 private:
  std::vector<std::pair<Look, std::shared_ptr<platform::Mesh>>> looks;  // a few: a list serves
  std::shared_ptr<platform::Mesh> solids = std::make_shared<platform::Mesh>();
  std::shared_ptr<platform::Mesh> kerbs = std::make_shared<platform::Mesh>();
};

}  // namespace busline
