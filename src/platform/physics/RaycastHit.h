// What a ray query found: the nearest collider it met and where.
#pragma once

#include <glm/glm.hpp>

namespace platform {

class Collider;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // of the surface that was hit, facing the ray's origin
  float distance = 0.0f;   // from the ray's origin
  Collider* collider = nullptr;
};

}  // namespace platform
