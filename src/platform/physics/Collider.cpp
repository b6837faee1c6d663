/*
 * Ties a collider to its object's hierarchy and to the physics world, which it joins when enabled
 * and leaves when disabled.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderRecord.h"

namespace platform {

// The search starts at the collider's own object and takes the nearest body in use; a disabled one
// is passed over and the walk goes on upwards.
Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    Rigidbody* body = t->gameObject().GetComponent<Rigidbody>();
    if (body && body->isActiveAndEnabled()) {
      return body;
    }
  }
  return nullptr;
}

Bounds Collider::bounds() const {
  const Transform& t = transform();
  const glm::vec3 scale = t.lossyScale();
  std::unique_ptr<btCollisionShape> temporary;
  const btCollisionShape* shape = nullptr;
  // The scale is built into the shape, so the recorded one serves only while both key and scale
  // match; otherwise a temporary shape is made for this call.
  if (record && record->shape && record->key == Key() && record->scale == scale) {
    shape = record->shape.get();
  } else {  // not built yet, or changed since the last step
    temporary = CreateShape(scale);
    shape = temporary.get();
  }
  btVector3 low, high;
  shape->getAabb(ToBullet(t.TransformPoint(center), t.rotation()), low, high);
  return {ToGlm((low + high) * 0.5f), ToGlm((high - low) * 0.5f)};
}

void Collider::OnEnable() {
  PhysicsWorld::Current().AddCollider(*this);
}

void Collider::OnDisable() {
  if (record) {
    PhysicsWorld::Current().RemoveCollider(*this);
  }
}

}  // namespace platform
