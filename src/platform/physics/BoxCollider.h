// A box-shaped collider.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};  // in the object's local space

 protected:
  ShapeKey Key() const override;
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
};

}  // namespace platform
