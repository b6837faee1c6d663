// A sphere-shaped collider; a non-uniform scale grows it by its largest axis.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  ShapeKey Key() const override;
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
};

}  // namespace platform
