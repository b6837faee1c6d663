// A baked navigation mesh and its query object (Detour inside). Only the nav folder uses it:
// the game reaches it through NavMesh.
#pragma once

#include <cstddef>
#include <memory>

#include <glm/glm.hpp>

#include "platform/nav/NavMeshPath.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace platform {

class NavMeshData {
 public:
  // Takes `tileData` (made by dtCreateNavMeshData) in every case; nullptr, logged, when Detour
  // cannot load it.
  static std::unique_ptr<NavMeshData> FromTileData(unsigned char* tileData, int size);
  // A mesh of its own made from a copy of this one's data.
  std::unique_ptr<NavMeshData> Copy() const;
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  int polygonCount() const;
  std::size_t dataSize() const { return bytes; }

  // As NavMesh::CalculatePath and NavMesh::SamplePosition, on this mesh.
  bool CalculatePath(glm::vec3 from, glm::vec3 to, int areaMask, NavMeshPath& path) const;
  bool SamplePosition(glm::vec3 point, glm::vec3* hit, float maxDistance) const;

 private:
  NavMeshData(dtNavMesh* navMesh, dtNavMeshQuery* navQuery, std::size_t size);

  dtNavMesh* mesh;
  dtNavMeshQuery* query;
  std::size_t bytes;
};

}  // namespace platform
