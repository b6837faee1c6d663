// Queries on the navigation mesh of the enabled NavMeshSurface: routes for the GPS line and the
// autopilot, and the nearest drivable point for spawning.
#pragma once

#include <glm/glm.hpp>

#include "platform/nav/NavMeshPath.h"

namespace platform {

class NavMesh {
 public:
  // An area mask with every area's bit set (areas are the NavMeshSource `area` values 0..15).
  static constexpr int AllAreas = -1;
  // How far, in metres along each axis, the ends of a path may lie from the mesh.
  static constexpr float kSearchExtent = 4.0f;

  // The corners of the shortest path from `from` to `to` over the areas in `areaMask`, into
  // `path`. False, with no corners and status Invalid, when there is no mesh, an end is
  // further than kSearchExtent from it, or the input is not finite. An unreachable goal gives
  // the path to the closest reachable point (status Partial) and true.
  static bool CalculatePath(glm::vec3 from, glm::vec3 to, int areaMask, NavMeshPath& path);
  // The nearest point of the mesh within `maxDistance` of `point`, into `hit` (which may be
  // nullptr when only the answer matters); false when there is none.
  static bool SamplePosition(glm::vec3 point, glm::vec3* hit, float maxDistance);
};

}  // namespace platform
