// Bends a route round the boost pickups it would drive through, as a driver who does not want a
// boost keeps to the other side of the road: a pickup stands in the kerb lane, so the route is
// shifted toward the middle of the road for a stretch on either side of it.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace busline {

class PickupAvoidance {
 public:
  // A pickup on the ground and the way its lane runs; the kerb is on its right.
  struct Pickup {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
  };

  // How far from a pickup's centre, toward the middle of the road, the route passes it.
  static constexpr float kClearance = 5.5f;
  // How far before and after a pickup the route runs shifted.
  static constexpr float kStretch = 10.0f;

  // `route` with the detours its segments need; the route's ends stay where they are.
  static std::vector<glm::vec3> Around(const std::vector<glm::vec3>& route,
                                       const std::vector<Pickup>& pickups);
};

}  // namespace busline
