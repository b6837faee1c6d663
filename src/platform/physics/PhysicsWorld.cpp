#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <spdlog/spdlog.h>

#include "platform/core/GameObject.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BodyRecord.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderRecord.h"
#include "platform/physics/bullet/PairFilter.h"

namespace platform {

namespace {

// Broadphase groups: static colliders never meet each other, so Bullet skips those pairs.
constexpr int kStaticGroup = 1 << 0;
constexpr int kMovingGroup = 1 << 1;
// Contact points closer than this count as touching, as the contact offset of common engines.
constexpr btScalar kContactOffset = 0.01f;
// Stands in for a mass that is zero, negative or not finite, since Bullet takes a mass of zero to
// mean an immovable object.
constexpr float kMinimumMass = 1e-3f;
constexpr btScalar kBroadphasePrediction = 0.5f;

// Gives 1 for a free axis and 0 for a frozen one, ready to multiply a velocity: freezing only y
// yields (1, 0, 1).
btVector3 FreeAxes(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
  const auto free = [&](RigidbodyConstraints axis) {
    return HasAll(constraints, axis) ? 0.0f : 1.0f;
  };
  return {free(x), free(y), free(z)};
}

// The share of velocity left after a step: dt 0.02 with drag 0.5 keeps 0.99. Drag 60 would give
// -0.2 and reverse the motion, so the result stops at 0; negative drag counts as none.
float DragFactor(float dt, float drag) {
  return std::max(0.0f, 1.0f - dt * std::max(0.0f, drag));
}

// The centre is a local point, so it goes through the whole transform. The pose itself carries no
// scale, because CreateShape has already been given it.
btTransform ColliderPose(const Collider& collider) {
  const Transform& transform = collider.transform();
  return ToBullet(transform.TransformPoint(collider.center), transform.rotation());
}

// As in common engines: a trigger event needs a body on one side, a collision a dynamic one; the
// colliders of one body never meet each other.
bool Reportable(const ColliderRecord& a, const ColliderRecord& b, bool trigger) {
  if (a.body && a.body == b.body) {
    return false;
  }
  if (trigger) {
    return a.body || b.body;
  }
  return (a.body && !a.body->kinematic) || (b.body && !b.body->kinematic);
}

// Bullet asks for every contact with a triangle mesh (the mesh is the second object): the
// contact's normal is bent back to the face where it came from a shared inner edge.
bool SmoothMeshContact(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                       const btCollisionObjectWrapper* second, int secondPart, int secondIndex) {
  // Bullet's helper takes the mesh before the other object, the reverse of the order they arrive
  // in, along with the mesh's own part and triangle index.
  btAdjustInternalEdgeContacts(point, second, first, secondPart, secondIndex);
  return true;
}

// Takes the velocity saved by FixedStep instead of the body's present one, which the solver and
// drag have changed by now. A collider without a body counts as standing still.
ContactTracker::Side TrackerSide(const ColliderRecord& side) {
  return {side.collider, side.body ? side.body->rigidbody : nullptr,
          side.body ? side.body->velocityAtContact : glm::vec3(0.0f)};
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      pairFilter(std::make_unique<PairFilter>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                      solver.get(), configuration.get())),
      contacts(std::make_unique<ContactTracker>()) {
  assert(!current && "PhysicsWorld: only one may exist; emplace it once on the engine");
  current = this;
  // Static objects get their boxes refreshed when they are moved, not every step.
  world->setForceUpdateAllAabbs(false);
  // The cache keeps a bare pointer, so pairFilter must live as long as pairs can be made.
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter.get());
  // A moving box is filed in the broadphase's tree with room ahead of it, half its size the way
  // it goes, so that a body moved a little every step (a town's cars and walkers) is filed again
  // every few steps instead of at each one.
  static_cast<btDbvtBroadphase&>(*broadphase).m_prediction = kBroadphasePrediction;
  // Boxes meet triangles face to face (see BoxCollider), not one point a step.
  world->getDispatchInfo().m_enableSatConvex = true;
  // This hook is global to Bullet, so the destructor clears it. Bullet calls it for objects with
  // the custom material flag, which Place gives to triangle meshes.
  gContactAddedCallback = SmoothMeshContact;
}

PhysicsWorld::~PhysicsWorld() {
  contacts->Clear();
  for (auto& record : colliders) {
    Unplace(*record);
    record->collider->record = nullptr;
  }
  for (auto& body : bodies) {
    if (InWorld(*body->body)) {
      world->removeRigidBody(body->body.get());
    }
    body->rigidbody->record = nullptr;
  }
  gContactAddedCallback = nullptr;
  current = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
  assert(current &&
         "PhysicsWorld::Current: no physics world; call "
         "Engine::Current().EmplaceModule<PhysicsWorld>() before enabling bodies or colliders");
  return *current;
}

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
  Sync(BoxRefresh::ByTheStep);
  for (auto& body : bodies) {
    body->velocityAtContact = ToGlm(body->body->getLinearVelocity());
    if (!InWorld(*body->body)) {  // what the step does for the kinematic bodies in it
      body->body->saveKinematicState(fixedDeltaTime);
    }
  }
  world->stepSimulation(fixedDeltaTime, 0);  // exactly one internal step of the fixed step
  for (auto& body : bodies) {
    if (body->kinematic) {  // its velocity comes from this step's motion
      body->velocityAtContact = ToGlm(body->body->getLinearVelocity());
    }
  }
  WriteBack();
  ApplyDrag(fixedDeltaTime);
  CollectContacts();
  contacts->Dispatch();
}

void PhysicsWorld::SyncTransforms() {
  Sync(BoxRefresh::AtOnce);
}

void PhysicsWorld::Sync(BoxRefresh refresh) {
  if (gravity != appliedGravity) {
    world->setGravity(ToBullet(gravity));
    appliedGravity = gravity;
  }
  if (attachmentsDirty) {
    attachmentsDirty = false;
    for (auto& record : colliders) {
      record->needsResolve = true;
    }
  }
  for (auto& record : colliders) {
    SyncCollider(*record, refresh);
  }
  for (auto& body : bodies) {
    if (refresh == BoxRefresh::AtOnce && !SeenByQueries(*body)) {
      continue;  // the step brings it up to date; a query would find nothing of it
    }
    SyncBody(*body, refresh);
  }
  retiredShapes.clear();  // every compound has been laid out again
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
  auto record = std::make_unique<BodyRecord>();
  BodyRecord& body = *record;
  body.rigidbody = &rigidbody;
  body.compound = std::make_unique<btCompoundShape>();
  body.centerOfMass = rigidbody.centerOfMass;
  const Transform& transform = rigidbody.transform();
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, body.compound.get());
  info.m_startWorldTransform = ToBullet(
      transform.position() + transform.rotation() * body.centerOfMass, transform.rotation());
  body.body = std::make_unique<btRigidBody>(info);
  btRigidBody& bullet = *body.body;
  bullet.setUserIndex(kBodyObject);
  bullet.setUserPointer(&body);
  bullet.setFlags(bullet.getFlags() | BT_DISABLE_WORLD_GRAVITY);  // gravity is set per body
  bullet.setActivationState(DISABLE_DEACTIVATION);  // bodies never sleep: simple and predictable
  bullet.setLinearVelocity(ToBullet(rigidbody.storedVelocity));
  bullet.setAngularVelocity(ToBullet(rigidbody.storedAngularVelocity));
  ApplyMass(body);
  ApplyFactors(body);
  FileBody(body);
  body.syncedStamp = transform.changeStamp();
  rigidbody.record = &body;
  bodies.push_back(std::move(record));
  attachmentsDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
  BodyRecord* body = rigidbody.record;
  rigidbody.storedVelocity = ToGlm(body->body->getLinearVelocity());
  rigidbody.storedAngularVelocity = ToGlm(body->body->getAngularVelocity());
  if (InWorld(*body->body)) {
    world->removeRigidBody(body->body.get());
  }
  for (auto& record : colliders) {
    if (record->body == body) {  // they become static or join a body further up
      Unplace(*record);
      record->body = nullptr;
      record->needsResolve = true;
    }
  }
  rigidbody.record = nullptr;
  std::erase_if(bodies, [&](const auto& candidate) { return candidate.get() == body; });
  attachmentsDirty = true;
}

void PhysicsWorld::AddCollider(Collider& collider) {
  auto record = std::make_unique<ColliderRecord>();
  record->collider = &collider;
  collider.record = record.get();
  colliders.push_back(std::move(record));
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  ColliderRecord* record = collider.record;
  Unplace(*record);
  // The body's compound can still point at this shape until its next layout, so the shape is put
  // aside and not destroyed with the record.
  RetireShape(*record);
  collider.record = nullptr;
  std::erase_if(colliders, [&](const auto& candidate) { return candidate.get() == record; });
  contacts->Forget(collider);  // Bullet is consistent again before any listener runs
}

void PhysicsWorld::SyncCollider(ColliderRecord& record, BoxRefresh refresh) {
  Collider& collider = *record.collider;
  const Transform& transform = collider.transform();
  const std::uint64_t stamp = transform.changeStamp();
  const bool changed = stamp != record.syncedStamp;
  BodyRecord* body = ResolveBody(record, stamp);
  const glm::vec3 scale = changed || !record.shape ? transform.lossyScale() : record.scale;
  const Collider::ShapeKey key = collider.Key();
  const bool reshape = !record.shape || key != record.key || scale != record.scale;
  if (reshape || !record.placed || body != record.body || collider.isTrigger != record.trigger) {
    Unplace(record);
    if (reshape) {
      RetireShape(record);
      record.shape = collider.CreateShape(scale);
      record.key = key;
      record.scale = scale;
    }
    record.center = collider.center;
    Place(record, body, collider.isTrigger);
    return;
  }
  const bool recentered = collider.center != record.center;
  record.center = collider.center;
  if (record.object && (changed || recentered)) {
    PoseObject(record, refresh);
  } else if (recentered) {
    record.body->posesDirty = true;
  }
}

// Returns the body the collider belongs to, looking it up again only when needed. If write-back
// left body and collider both at stamp 12, the collider merely rode along and keeps its body; any
// other new stamp forces a lookup.
BodyRecord* PhysicsWorld::ResolveBody(ColliderRecord& record, std::uint64_t stamp) {
  // A body writing its pose back moves its colliders too, which is no move by code.
  if (stamp != record.syncedStamp && !(record.body && stamp == record.body->syncedStamp)) {
    record.needsResolve = true;  // it may have been reparented
    // Only compound children need this, since SyncCollider poses separate objects directly.
    if (record.body && !record.object) {
      record.body->posesDirty = true;
    }
  }
  record.syncedStamp = stamp;
  if (!record.needsResolve) {
    return record.body;
  }
  record.needsResolve = false;
  const Collider& collider = *record.collider;
  Rigidbody* rigidbody = collider.attachedRigidbody();
  BodyRecord* body = rigidbody ? rigidbody->record : nullptr;
  assert(!(body && collider.staticOnly()) &&
         "MeshCollider: a triangle mesh cannot move with a Rigidbody; give the body Box, Sphere "
         "or Capsule colliders and keep meshes on objects without a Rigidbody above them");
  return body;
}

// Expects a record that is not placed and already has a shape. Solid colliders of a body are only
// listed here, and Relayout puts them into the compound later.
void PhysicsWorld::Place(ColliderRecord& record, BodyRecord* body, bool trigger) {
  record.body = body;
  record.trigger = trigger;
  record.placed = true;
  if (body && !trigger) {
    body->children.push_back(&record);
    body->layoutDirty = true;
    return;
  }
  // Zero mass makes the object static, which is final for colliders without a body.
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, record.shape.get());
  info.m_startWorldTransform = ColliderPose(*record.collider);
  record.object = std::make_unique<btRigidBody>(info);
  btRigidBody& object = *record.object;
  object.setUserIndex(kColliderObject);
  object.setUserPointer(&record);
  int flags = object.getCollisionFlags();
  if (trigger) {
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  }
  if (body) {  // a trigger of a body follows the body's pose as a kinematic object
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    object.setActivationState(DISABLE_DEACTIVATION);
    // A trigger must not report the very body that carries it.
    object.setIgnoreCollisionCheck(body->body.get(), true);
  }
  if (record.shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;  // see SmoothMeshContact
  }
  object.setCollisionFlags(flags);
  // Static colliders and free triggers share the static group and so never pair up with each
  // other; a body's trigger can meet both groups.
  world->addRigidBody(&object, body ? kMovingGroup : kStaticGroup,
                      body ? kStaticGroup | kMovingGroup : kMovingGroup);
}

void PhysicsWorld::Unplace(ColliderRecord& record) {
  if (!record.placed) {
    return;
  }
  record.placed = false;
  if (record.object) {
    // Bullet holds a bare pointer to the object, so it leaves the world before it is destroyed.
    world->removeRigidBody(record.object.get());
    record.object.reset();
  } else {
    std::erase(record.body->children, &record);
    record.body->layoutDirty = true;
  }
}

// Passes ownership to a list that SyncTransforms empties after the bodies have been laid out. The
// record is left without a shape, which makes SyncCollider build one if the record lives on.
void PhysicsWorld::RetireShape(ColliderRecord& record) {
  if (record.shape) {
    retiredShapes.push_back(std::move(record.shape));
  }
}

void PhysicsWorld::PoseObject(ColliderRecord& record, BoxRefresh refresh) {
  record.object->setWorldTransform(ColliderPose(*record.collider));
  RefreshBox(*record.object, refresh);
}

// The same test as Bullet's own at the start of a step: only a static object waits to be told.
void PhysicsWorld::RefreshBox(btCollisionObject& object, BoxRefresh refresh) {
  if (!InWorld(object)) {
    return;
  }
  if (refresh == BoxRefresh::AtOnce || !object.isActive()) {
    world->updateSingleAabb(&object);
  }
}

void PhysicsWorld::SyncBody(BodyRecord& body, BoxRefresh refresh) {
  Rigidbody& rigidbody = *body.rigidbody;
  const std::uint64_t stamp = rigidbody.transform().changeStamp();
  const bool moved = stamp != body.syncedStamp || rigidbody.centerOfMass != body.centerOfMass;
  if (moved) {
    body.centerOfMass = rigidbody.centerOfMass;
    body.posesDirty = true;  // a child may have moved before its body did
  }
  if (body.layoutDirty) {
    Relayout(body);
  } else if (body.posesDirty) {
    UpdateChildPoses(body);
  }
  if (body.massDirty || rigidbody.mass != body.mass || rigidbody.isKinematic != body.kinematic) {
    ApplyMass(body);
  }
  ApplyFactors(body);
  MoveBody(body, moved, refresh);
  FileBody(body);
  body.syncedStamp = stamp;
}

bool PhysicsWorld::InWorld(const btCollisionObject& object) {
  return object.getBroadphaseHandle() != nullptr;
}

// A kinematic body without solid colliders (a far mover whose colliders are off) meets nothing:
// kept out of Bullet's world, it is not filed again in the broadphase at every step it moves.
// The step's kinematic velocity is still worked out for it (FixedStep).
void PhysicsWorld::FileBody(BodyRecord& body) {
  btRigidBody& bullet = *body.body;
  const bool wanted = !body.kinematic || !body.children.empty();
  if (wanted && !InWorld(bullet)) {
    world->addRigidBody(&bullet, kMovingGroup, kStaticGroup | kMovingGroup);
  } else if (!wanted && InWorld(bullet)) {
    world->removeRigidBody(&bullet);
  }
}

// Queries hit colliders only: a kinematic body without solid ones (a far mover whose colliders are
// off) has nothing in the world a query could meet, nor a shape left over from a removed child.
bool PhysicsWorld::SeenByQueries(const BodyRecord& body) {
  return !body.kinematic || !body.children.empty() || body.layoutDirty;
}

// Climbs from the collider to just below the body, then applies the body's scale and makes the
// result relative to the centre of mass. A child at local (1, 0, 0) under a body of scale 2 with
// centre of mass (0, 0.5, 0) lands at (2, -0.5, 0). A collider on the body itself skips the loop.
btTransform PhysicsWorld::ChildPose(const BodyRecord& body, const ColliderRecord& child) {
  // From local poses up to the body, so that the result does not depend on where the body is.
  const Transform& bodyTransform = body.rigidbody->transform();
  glm::vec3 position = child.collider->center;
  glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  for (const Transform* t = &child.collider->transform(); t != &bodyTransform; t = t->parent()) {
    assert(t && "PhysicsWorld: a body's collider is not below the body");
    position = t->localPosition() + t->localRotation() * (t->localScale() * position);
    rotation = t->localRotation() * rotation;
  }
  return ToBullet(bodyTransform.lossyScale() * position - body.centerOfMass, rotation);
}

void PhysicsWorld::Relayout(BodyRecord& body) {
  btCompoundShape& compound = *body.compound;
  // Taken from the back, so that no remaining child has to change its index.
  while (compound.getNumChildShapes() > 0) {
    compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  }
  // Added in list order, so compound child i is body.children[i]; UpdateChildPoses depends on that
  // match.
  for (ColliderRecord* child : body.children) {
    compound.addChildShape(ChildPose(body, *child), child->shape.get());
  }
  body.layoutDirty = false;
  body.posesDirty = false;
  body.massDirty = true;
}

// For use when the set of children is unchanged, as it pairs compound and list by index.
void PhysicsWorld::UpdateChildPoses(BodyRecord& body) {
  body.posesDirty = false;
  btCompoundShape& compound = *body.compound;
  bool changed = false;
  for (int i = 0; i < compound.getNumChildShapes(); ++i) {
    const btTransform pose = ChildPose(body, *body.children[i]);
    // Unchanged poses are skipped, so a body moved as a whole does not have its inertia computed
    // again.
    if (!(pose == compound.getChildTransform(i))) {
      // The false puts off the bounds update, which is then done once for all moved children.
      compound.updateChildTransform(i, pose, false);
      changed = true;
    }
  }
  if (changed) {
    compound.recalculateLocalAabb();
    body.massDirty = true;
  }
}

void PhysicsWorld::ApplyMass(BodyRecord& body) {
  const Rigidbody& rigidbody = *body.rigidbody;
  btRigidBody& bullet = *body.body;
  body.massDirty = false;
  const bool validMass = std::isfinite(rigidbody.mass) && rigidbody.mass > 0.0f;
  // body.mass keeps the value as it was asked for, even a bad one, so a mass of -1 is reported
  // when it appears and not again on each sync.
  if (!validMass && rigidbody.mass != body.mass) {
    spdlog::warn("Rigidbody on \"{}\": mass {} is not positive; using {}",
                 rigidbody.gameObject().name, rigidbody.mass, kMinimumMass);
  }
  body.mass = rigidbody.mass;
  const bool becameKinematic = rigidbody.isKinematic && !body.kinematic;
  const bool kindChanged = rigidbody.isKinematic != body.kinematic;
  body.kinematic = rigidbody.isKinematic;
  // The pair filter judged the body's pairs by its kind: they are made again for the new one.
  if (kindChanged && bullet.getBroadphaseHandle()) {
    broadphase->getOverlappingPairCache()->cleanProxyFromPairs(bullet.getBroadphaseHandle(),
                                                               dispatcher.get());
    world->removeRigidBody(&bullet);
    world->addRigidBody(&bullet, kMovingGroup, kStaticGroup | kMovingGroup);
  }
  const int flags = bullet.getCollisionFlags();
  if (body.kinematic) {
    // Zero mass makes Bullet mark the body static, so the flags are set afterwards with that bit
    // cleared and the kinematic one added.
    bullet.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    bullet.setCollisionFlags((flags & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
    if (becameKinematic) {  // no made-up motion from wherever the interpolation pose was
      bullet.setInterpolationWorldTransform(bullet.getWorldTransform());
    }
  } else {
    const float mass = validMass ? rigidbody.mass : kMinimumMass;
    // A solid cube of side 1 has inertia m/6 about each axis, so 6 kg gives 1. It keeps a body
    // without shapes able to turn.
    btVector3 inertia(mass / 6.0f, mass / 6.0f, mass / 6.0f);  // a 1 m cube without colliders
    if (body.compound->getNumChildShapes() > 0) {
      body.compound->calculateLocalInertia(mass, inertia);
    }
    bullet.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    bullet.setMassProps(mass, inertia);
  }
  // Brings the world-space inertia in line with the new local values at the body's present
  // rotation.
  bullet.updateInertiaTensor();
}

void PhysicsWorld::ApplyFactors(BodyRecord& body) {
  using C = RigidbodyConstraints;
  const Rigidbody& rigidbody = *body.rigidbody;
  btRigidBody& bullet = *body.body;
  const btVector3 linear =
      FreeAxes(rigidbody.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
  const btVector3 angular =
      FreeAxes(rigidbody.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
  bullet.setLinearFactor(linear);
  bullet.setAngularFactor(angular);
  // A velocity set by code must not move a frozen axis either.
  bullet.setLinearVelocity(bullet.getLinearVelocity() * linear);
  bullet.setAngularVelocity(bullet.getAngularVelocity() * angular);
  // Reads the kind ApplyMass has just settled, so a body turned kinematic in this sync gets no
  // gravity.
  const bool falls = rigidbody.useGravity && !body.kinematic;
  bullet.setGravity(falls ? ToBullet(gravity) : btVector3(0.0f, 0.0f, 0.0f));
}

void PhysicsWorld::MoveBody(BodyRecord& body, bool transformMoved, BoxRefresh refresh) {
  Rigidbody& rigidbody = *body.rigidbody;
  const bool targeted = rigidbody.targetPosition || rigidbody.targetRotation;
  if (!transformMoved && !targeted) {
    return;
  }
  const Transform& transform = rigidbody.transform();
  const glm::vec3 position = rigidbody.targetPosition.value_or(transform.position());
  const glm::quat rotation = rigidbody.targetRotation.value_or(transform.rotation());
  rigidbody.targetPosition.reset();
  rigidbody.targetRotation.reset();
  body.writeBackTarget = body.writeBackTarget || targeted;
  const btTransform frame = ToBullet(position + rotation * body.centerOfMass, rotation);
  if (body.kinematic) {
    if (frame == body.body->getWorldTransform()) {
      return;  // a mover standing still sets its pose again at every step
    }
    body.body->setWorldTransform(frame);  // Bullet turns the way from the last pose into velocity
  } else {
    body.body->setCenterOfMassTransform(frame);  // a teleport; the velocity is kept
  }
  RefreshBox(*body.body, refresh);
}

void PhysicsWorld::WriteBack() {
  for (auto& record : bodies) {
    BodyRecord& body = *record;
    if (body.kinematic && !body.writeBackTarget) {
      continue;  // its Transform leads
    }
    body.writeBackTarget = false;
    const btTransform& frame = body.body->getWorldTransform();
    const glm::quat rotation = ToGlm(frame.getRotation());
    Transform& transform = body.rigidbody->transform();
    transform.SetPositionAndRotation(ToGlm(frame.getOrigin()) - rotation * body.centerOfMass,
                                     rotation);
    body.syncedStamp = transform.changeStamp();
    RefreshBox(*body.body, BoxRefresh::AtOnce);  // queries before the next step see the new pose
  }
}

void PhysicsWorld::ApplyDrag(float dt) {
  for (auto& body : bodies) {
    // A kinematic body's velocity follows from its motion, so there is nothing to damp.
    if (body->kinematic) {
      continue;
    }
    btRigidBody& bullet = *body->body;
    bullet.setLinearVelocity(bullet.getLinearVelocity() * DragFactor(dt, body->rigidbody->drag));
    bullet.setAngularVelocity(bullet.getAngularVelocity() *
                              DragFactor(dt, body->rigidbody->angularDrag));
  }
}

void PhysicsWorld::CollectContacts() {
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold& manifold = *dispatcher->getManifoldByIndexInternal(i);
    const int count = manifold.getNumContacts();
    int first = 0;
    // A manifold can exist while its points are still apart, so the pair counts only from the
    // first point within the contact offset.
    while (first < count && manifold.getContactPoint(first).getDistance() >= kContactOffset) {
      ++first;
    }
    if (first == count) {
      continue;
    }
    // One manifold is one pair of colliders (a compound has a manifold per child).
    const btManifoldPoint& sample = manifold.getContactPoint(first);
    // The sample's indices name the compound child on each side, which leads from a body back to
    // the collider that was touched.
    const ColliderRecord* a = ColliderRecordAt(*manifold.getBody0(), sample.m_index0);
    const ColliderRecord* b = ColliderRecordAt(*manifold.getBody1(), sample.m_index1);
    if (!a || !b) {
      continue;
    }
    const bool trigger = a->trigger || b->trigger;
    if (!Reportable(*a, *b, trigger)) {
      continue;
    }
    // A trigger event tells only who met whom, so one entry without a point is enough.
    if (trigger) {
      contacts->Add(TrackerSide(*a), TrackerSide(*b), true, nullptr);
      continue;
    }
    // Points before first are known to be too far apart; later ones still have to be tested one by
    // one.
    for (int j = first; j < count; ++j) {
      const btManifoldPoint& point = manifold.getContactPoint(j);
      if (point.getDistance() >= kContactOffset) {
        continue;
      }
      ContactPoint contact;
      // The two surface points differ by the gap or overlap, so the middle is reported: heights 0
      // and -0.02 give -0.01.
      contact.point = ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
      contact.normal = ToGlm(point.m_normalWorldOnB);  // from b towards a
      contact.separation = point.getDistance();
      contacts->Add(TrackerSide(*a), TrackerSide(*b), false, &contact);
    }
  }
}

}  // namespace platform
