// The plain shapes the town is drawn and collided with: a unit box that objects scale to size,
// and flat ground made of rectangles. Shared meshes, made once per run.
#pragma once

#include <vector>

#include "platform/core/Mesh.h"
#include "scenes/TownLayout.h"

namespace busline {

class PrimitiveMeshes {
 public:
  // A 1 × 1 × 1 box centred on the origin, with a normal per face.
  static platform::MeshPtr UnitBox();
  // Rectangles at height y facing up, one quad each.
  static platform::MeshPtr Ground(const std::vector<TownLayout::Area>& areas, float y);
};

}  // namespace busline
