// Bakes the navigation mesh of its scene from every NavMeshSource, and while enabled is the mesh
// that NavMesh queries use. One per scene; the scene builder bakes it when the town is built.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/nav/NavMeshBuildSettings.h"

namespace platform {

class NavMeshData;

// The settings (agentRadius, agentHeight, agentClimb, agentSlope, cellSize, cellHeight) are
// fields of the surface, read by the next bake.
class NavMeshSurface : public Component, public NavMeshBuildSettings {
 public:
  // The surface NavMesh queries use: the one enabled last, empty while none is.
  static inline Ref<NavMeshSurface> Instance;

  // Out of line: the baked mesh's type is complete only there.
  NavMeshSurface();
  ~NavMeshSurface() override;

  // Replaces the mesh with a bake of every enabled NavMeshSource on an active object of this
  // surface's scene; works while the scene is still being built. Nothing drivable gives an
  // empty mesh, on which every query fails.
  void BuildNavMesh();

  int polygonCount() const;
  std::size_t dataSize() const;  // bytes of the baked mesh
  // The baked mesh, nullptr while empty.
  const NavMeshData* data() const { return baked.get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::unique_ptr<NavMeshData> baked;
};

}  // namespace platform
