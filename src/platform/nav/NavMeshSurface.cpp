/*
 * Turns a scene's ground into a navigation mesh: BuildNavMesh walks the object tree from each
 * root, gathers triangles into one geometry and hands it to the bake cache. The surface owns the
 * mesh that comes back, and its counts read 0 while there is none. Enabling or disabling only
 * moves the shared Instance.
 */
#include "platform/nav/NavMeshSurface.h"

#include <chrono>

#include <spdlog/spdlog.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshBakeCache.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshGeometry.h"
#include "platform/nav/NavMeshSource.h"

namespace platform {

namespace {

// Inactive objects and disabled sources stay out, so a scene can leave ground out of the bake.
void CollectSources(const Transform& node, NavMeshGeometry& geometry) {
  const GameObject& object = node.gameObject();
  // Returning here skips the children too, so one inactive parent keeps its whole subtree out.
  if (!object.activeInHierarchy() || object.IsDestroyed()) {
    return;
  }
  for (const NavMeshSource* source : object.GetComponents<NavMeshSource>()) {
    if (source->enabled()) {
      source->AppendTo(geometry);
    }
  }
  for (const Transform* child : node.Children()) {
    CollectSources(*child, geometry);
  }
}

}  // namespace

NavMeshSurface::NavMeshSurface() = default;

NavMeshSurface::~NavMeshSurface() = default;

void NavMeshSurface::BuildNavMesh() {
  const auto bakeStart = std::chrono::steady_clock::now();
  NavMeshGeometry geometry;
  for (const GameObject* root : gameObject().scene().GetRootGameObjects()) {
    CollectSources(root->transform(), geometry);
  }
  // Counted before the bake, because the geometry is moved from on the next line.
  const int triangles = geometry.triangleCount();
  baked = NavMeshBakeCache::Bake(*this, std::move(geometry));
  const std::chrono::duration<double, std::milli> took =
      std::chrono::steady_clock::now() - bakeStart;
  spdlog::debug("NavMeshSurface: {} triangles give {} polygons ({} bytes) in {:.1f} ms", triangles,
                polygonCount(), dataSize(), took.count());
}

int NavMeshSurface::polygonCount() const {
  return baked ? baked->polygonCount() : 0;
}

std::size_t NavMeshSurface::dataSize() const {
  return baked ? baked->dataSize() : 0;
}

void NavMeshSurface::OnEnable() {
  Instance = this;
}

void NavMeshSurface::OnDisable() {
  // If A is enabled and then B, disabling A must leave B in place.
  if (Instance == this) {
    Instance.Reset();
  }
}

}  // namespace platform
