/*
 * Compares settings and full geometry to find an earlier bake, bakes only on a miss, and returns a
 * copy so the stored mesh stays here. Null results are stored too and count as hits.
 */
#include "platform/nav/NavMeshBakeCache.h"

#include <algorithm>

#include "platform/nav/NavMeshBaker.h"

namespace platform {

std::unique_ptr<NavMeshData> NavMeshBakeCache::Bake(const NavMeshBuildSettings& settings,
                                                    NavMeshGeometry geometry) {
  auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
    return entry.settings == settings && entry.geometry == geometry;
  });
  if (found == entries.end()) {
    ++bakes;
    if (entries.size() == kEntries) {
      entries.erase(entries.begin());
    }
    std::unique_ptr<NavMeshData> mesh = NavMeshBaker::Bake(settings, geometry);
    entries.push_back(Entry{settings, std::move(geometry), std::move(mesh)});
    found = entries.end() - 1;
  } else {
    // Moves the hit to the back, away from eviction: A B C D with a hit on B becomes A C D B.
    std::rotate(found, found + 1, entries.end());
    found = entries.end() - 1;
  }
  return found->mesh ? found->mesh->Copy() : nullptr;
}

}  // namespace platform
