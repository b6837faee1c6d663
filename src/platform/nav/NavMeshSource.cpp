/*
 * Hands one object's mesh, placed in the world and tagged with its area, to the geometry a bake is
 * collecting; an object without a mesh costs a warning, not the whole bake.
 */
#include "platform/nav/NavMeshSource.h"

#include <cassert>

#include <spdlog/spdlog.h>

#include "platform/core/GameObject.h"
#include "platform/core/MeshFilter.h"
#include "platform/nav/NavMeshGeometry.h"

namespace platform {

void NavMeshSource::AppendTo(NavMeshGeometry& geometry) const {
  assert(area >= 0 && area <= kMaxArea && "NavMeshSource: area must be in 0..kMaxArea (15)");
  const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) {
    spdlog::warn("NavMeshSource on '{}': no MeshFilter with a mesh; left out of the bake",
                 gameObject().name);
    return;
  }
  geometry.Append(*filter->mesh, transform().localToWorldMatrix(), area);
}

}  // namespace platform
