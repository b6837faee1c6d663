/*
 * Identifies a sphere by its radius alone and builds the Bullet shape for a given scale.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet/BulletMath.h"

namespace platform {

Collider::ShapeKey SphereCollider::Key() const {
  return {glm::vec4(radius, 0.0f, 0.0f, 0.0f)};
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) const {
  const glm::vec3 s = glm::abs(scale);
  const float largest = std::max({s.x, s.y, s.z});
  // Radius 0.5 at scale (1, -3, 2) gives 1.5; anything under kMinimumExtent is raised to it.
  return std::make_unique<btSphereShape>(std::max(std::abs(radius) * largest, kMinimumExtent));
}

}  // namespace platform
