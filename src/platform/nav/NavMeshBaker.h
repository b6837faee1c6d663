// Turns drivable triangles into a navigation mesh: Recast voxelises and simplifies them into
// polygons, Detour packs those for queries. One tile covers the whole town.
#pragma once

#include <memory>

#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshGeometry.h"

namespace platform {

class NavMeshBaker {
 public:
  // The mesh, or nullptr when nothing of `geometry` is drivable or the bake fails (logged).
  static std::unique_ptr<NavMeshData> Bake(const NavMeshBuildSettings& settings,
                                           const NavMeshGeometry& geometry);
  // The longest side of ground, in metres, that one bake with `settings` covers.
  static float MaxSide(const NavMeshBuildSettings& settings);
};

}  // namespace platform
