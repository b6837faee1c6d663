// Bullet's own handles for engine-layer code that drives Bullet directly, such as the raycast
// vehicle. Only src/platform/ includes this; game code sees the engine's types.
#pragma once

class btCollisionObject;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace platform {

class Collider;
class PhysicsWorld;
class Rigidbody;

btDiscreteDynamicsWorld& BulletWorld(PhysicsWorld& world);
// The body's Bullet object, whose frame is the centre of mass (Rigidbody::centerOfMass from the
// object's origin). It exists from the Rigidbody's OnEnable and is gone after its OnDisable, so a
// vehicle built on it must be taken out of the world in its own OnDisable.
btRigidBody* BulletBody(const Rigidbody& rigidbody);
// The collider behind a Bullet object; `childIndex` is the compound child a query reported for a
// body and is ignored otherwise. Null for objects the physics world did not make.
Collider* ColliderOf(const btCollisionObject& object, int childIndex);

}  // namespace platform
