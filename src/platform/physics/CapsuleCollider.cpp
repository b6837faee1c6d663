/*
 * Builds the Bullet capsule for the collider's radius, height and axis at world scale; the same
 * three values make up the key that tells when the shape is out of date.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/core/GameObject.h"
#include "platform/physics/bullet/BulletMath.h"

namespace platform {

Collider::ShapeKey CapsuleCollider::Key() const {
  return {glm::vec4(radius, height, static_cast<float>(direction), 0.0f)};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) const {
  int axis = direction;
  if (axis < 0 || axis > 2) {
    spdlog::warn("CapsuleCollider on \"{}\": direction {} is not 0, 1 or 2; using 1 (Y)",
                 gameObject().name, direction);
    axis = 1;
  }
  // The long axis scales the height, the larger of the other two the radius.
  const glm::vec3 s = glm::abs(scale);
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float r = std::max(std::abs(radius) * across, kMinimumExtent);
  // Bullet wants the length between the cap centres. At scale 1, radius 0.5 and height 2 give 2 -
  // 1 = 1; a height of 0.5 would give -0.5 and is held at 0, which leaves a sphere.
  const float cylinder = std::max(std::abs(height) * s[axis] - 2.0f * r, 0.0f);
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    default:
      return std::make_unique<btCapsuleShape>(r, cylinder);
  }
}

}  // namespace platform
