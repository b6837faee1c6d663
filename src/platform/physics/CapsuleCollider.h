// A capsule-shaped collider (walkers): `height` is the whole length, caps included.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // the long axis: 0 = X, 1 = Y, 2 = Z

 protected:
  ShapeKey Key() const override;
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
};

}  // namespace platform
