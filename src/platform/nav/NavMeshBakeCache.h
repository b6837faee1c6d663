// The last few navigation-mesh bakes, each kept with the triangles and settings it was made from:
// a scene built again from the same town gets a copy of its mesh instead of a second bake of
// 100 ms, and any change of the ground or the settings bakes anew.
#pragma once

#include <memory>
#include <vector>

#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshGeometry.h"

namespace platform {

class NavMeshBakeCache {
 public:
  // As NavMeshBaker::Bake: the mesh of `geometry`, or nullptr when nothing of it is drivable.
  static std::unique_ptr<NavMeshData> Bake(const NavMeshBuildSettings& settings,
                                           NavMeshGeometry geometry);
  // Bakes made since the start (cache misses), for those who check that the cache serves.
  static int bakeCount() { return bakes; }

 private:
  struct Entry {
    NavMeshBuildSettings settings;
    NavMeshGeometry geometry;
    std::unique_ptr<NavMeshData> mesh;  // null: nothing drivable
  };

  // A town, its yard and its garage, and one more.
  static constexpr std::size_t kEntries = 4;
  static inline std::vector<Entry> entries;  // the most recently used last
  static inline int bakes = 0;
};

}  // namespace platform
