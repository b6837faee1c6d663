/*
 * Leads from engine objects to the Bullet objects behind them, and from a Bullet object back to
 * its collider, without passing on ownership.
 */
#include "platform/physics/bullet/BulletAccess.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BodyRecord.h"
#include "platform/physics/bullet/ColliderRecord.h"

namespace platform {

btDiscreteDynamicsWorld& BulletWorld(PhysicsWorld& world) {
  return *world.world;
}

btRigidBody* BulletBody(const Rigidbody& rigidbody) {
  return rigidbody.record ? rigidbody.record->body.get() : nullptr;
}

Collider* ColliderOf(const btCollisionObject& object, int childIndex) {
  // A body needs a valid child index; -1 or one past its children gives null.
  const ColliderRecord* record = ColliderRecordAt(object, childIndex);
  return record ? record->collider : nullptr;
}

}  // namespace platform
