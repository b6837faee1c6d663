// Marks the mesh of its object's MeshFilter as drivable ground for the navigation-mesh bake.
#pragma once

#include "platform/core/Component.h"

namespace platform {

class NavMeshGeometry;

class NavMeshSource : public Component {
 public:
  static constexpr int kMaxArea = 15;  // an area is one bit of a 16-bit area mask

  // Which bit of a query's area mask admits this ground (0..kMaxArea).
  int area = 0;

  // Adds the mesh in world space (the object's scale included) to `geometry`; a missing or
  // broken mesh is logged and adds nothing.
  void AppendTo(NavMeshGeometry& geometry) const;
};

}  // namespace platform
