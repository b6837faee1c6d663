#include "platform/physics/BoxCollider.h"

#include "platform/physics/bullet/BulletMath.h"

namespace platform {

Collider::ShapeKey BoxCollider::Key() const {
  return {glm::vec4(size, isTrigger ? 1.0f : 0.0f)};
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const {
  const glm::vec3 halfExtents = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(kMinimumExtent));
  auto shape = std::make_unique<btBoxShape>(ToBullet(halfExtents));
  // Against a triangle Bullet otherwise finds one contact point a step, and a box landing flat on
  // a road rocks onto a corner and slides; with its faces known (and the world's SAT test on) it
  // gets the whole face at once. A trigger only reports what overlaps it, and working its faces
  // out is the dearest part of making a box: a town's look-outs, switched on by the hundred as the
  // bus drives into their zone, would pay it every time.
  if (!isTrigger) {
    shape->initializePolyhedralFeatures();
  }
  return shape;
}

}  // namespace platform
