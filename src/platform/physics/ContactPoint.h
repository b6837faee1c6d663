// One point where two colliders touch, seen from one of them.
#pragma once

#include <glm/glm.hpp>

namespace platform {

class Collider;

struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};   // points from the other collider towards this one
  float separation = 0.0f;  // negative while the two interpenetrate
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

}  // namespace platform
