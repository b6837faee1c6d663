// The rigid-body world, an engine module on Bullet. Each fixed step it brings Bullet up to date
// with transforms moved by code and with changed colliders, steps once, writes the bodies' poses
// back, applies drag, and then delivers the trigger and collision events of the step.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineModule.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;
class btTransform;

namespace platform {

class Collider;
class ContactTracker;
class Rigidbody;
struct BodyRecord;
struct ColliderRecord;

class PhysicsWorld final : public EngineModule {
 public:
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  // Made by the engine: Engine::Current().EmplaceModule<PhysicsWorld>().
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld& Current();
  static bool Exists() { return current != nullptr; }

  void FixedStep(float fixedDeltaTime) override;
  // Brings Bullet up to date with the scene without stepping (queries do this first).
  void SyncTransforms();

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class Physics;
  friend btDiscreteDynamicsWorld& BulletWorld(PhysicsWorld& world);

  // From the components' OnEnable and OnDisable.
  void AddBody(Rigidbody& rigidbody);
  void RemoveBody(Rigidbody& rigidbody);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);

  // When the boxes of moved objects are brought up to date in the broadphase.
  enum class BoxRefresh {
    AtOnce,    // a query follows
    ByTheStep  // the step follows, and Bullet refreshes every object that can move as it begins
  };

  void Sync(BoxRefresh refresh);
  void SyncCollider(ColliderRecord& record, BoxRefresh refresh);
  // The body `record` belongs to now (looked up again only when something may have changed it).
  BodyRecord* ResolveBody(ColliderRecord& record, std::uint64_t stamp);
  void SyncBody(BodyRecord& body, BoxRefresh refresh);
  void Place(ColliderRecord& record, BodyRecord* body, bool trigger);
  void Unplace(ColliderRecord& record);
  void RetireShape(ColliderRecord& record);
  void PoseObject(ColliderRecord& record, BoxRefresh refresh);
  void RefreshBox(btCollisionObject& object, BoxRefresh refresh);
  void Relayout(BodyRecord& body);
  void UpdateChildPoses(BodyRecord& body);
  void ApplyMass(BodyRecord& body);
  void ApplyFactors(BodyRecord& body);
  void MoveBody(BodyRecord& body, bool transformMoved, BoxRefresh refresh);
  static bool InWorld(const btCollisionObject& object);
  void FileBody(BodyRecord& body);
  void WriteBack();
  void ApplyDrag(float dt);
  void CollectContacts();

  static bool SeenByQueries(const BodyRecord& body);
  static btTransform ChildPose(const BodyRecord& body, const ColliderRecord& child);

  static inline PhysicsWorld* current = nullptr;

  // Declared so that the world goes before what it uses and before the objects in it.
  std::unique_ptr<btCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<btOverlapFilterCallback> pairFilter;
  std::unique_ptr<btConstraintSolver> solver;
  std::vector<std::unique_ptr<BodyRecord>> bodies;
  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  // Replaced shapes that a compound still lists until its body is laid out again.
  std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::unique_ptr<ContactTracker> contacts;
  bool attachmentsDirty = false;
  glm::vec3 appliedGravity{0.0f};
};

}  // namespace platform
