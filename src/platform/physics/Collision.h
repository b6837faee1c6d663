// What a collision event tells one of the two objects about the other.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactPoint.h"

namespace platform {

class Rigidbody;

class Collision {
 public:
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body; null when it is static
  // The other body's velocity minus this one's, as they met (before the step resolved it).
  glm::vec3 relativeVelocity{0.0f};
  std::vector<ContactPoint> contacts;  // empty when the collision ends

  GameObject& gameObject() const { return collider->gameObject(); }
  Transform& transform() const { return collider->transform(); }
};

}  // namespace platform
