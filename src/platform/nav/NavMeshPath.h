// A route on the navigation mesh: the corners of the shortest way between two points, reused
// from one query to the next so that a route recalculated every physics step allocates nothing.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace platform {

enum class NavMeshPathStatus {
  Complete,  // the corners lead to the goal
  Partial,   // the goal is unreachable: the corners end at the closest point that can be reached
  Invalid,   // no path: no corners
};

class NavMeshPath {
 public:
  std::vector<glm::vec3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;

  // Keeps the storage for the next query; a path without corners is no path.
  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::Invalid;
  }
};

}  // namespace platform
