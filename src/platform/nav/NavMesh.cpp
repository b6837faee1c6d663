/*
 * Looks up the current surface's mesh anew for each query and forwards the call to it, so no mesh
 * pointer is kept between calls.
 */
#include "platform/nav/NavMesh.h"

#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshSurface.h"

namespace platform {

namespace {

const NavMeshData* ActiveMesh() {
  const NavMeshSurface* surface = NavMeshSurface::Instance.Get();
  return surface ? surface->data() : nullptr;
}

}  // namespace

bool NavMesh::CalculatePath(glm::vec3 from, glm::vec3 to, int areaMask, NavMeshPath& path) {
  const NavMeshData* mesh = ActiveMesh();
  if (!mesh) {
    // A reused `path` may still hold an earlier route; with a mesh, NavMeshData does this clearing
    // itself.
    path.ClearCorners();
    return false;
  }
  return mesh->CalculatePath(from, to, areaMask, path);
}

bool NavMesh::SamplePosition(glm::vec3 point, glm::vec3* hit, float maxDistance) {
  const NavMeshData* mesh = ActiveMesh();
  return mesh && mesh->SamplePosition(point, hit, maxDistance);
}

}  // namespace platform
