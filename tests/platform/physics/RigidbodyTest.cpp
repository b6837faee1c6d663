// Bodies under gravity, drag, constraints, forces, kinematic motion and teleports, on real Bullet.
#include <cmath>
#include <memory>

#include "PhysicsScene.h"
#include "platform/core/MeshFilter.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace platform::physicstest {
namespace {

using C = RigidbodyConstraints;

// A 50 m square at y = 0, with one corrupt triangle that must be left out rather than read.
MeshPtr GroundMesh() {
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{-25, 0, -25}, {25, 0, -25}, {25, 0, 25}, {-25, 0, 25}};
  // The first two triangles run counter-clockwise seen from above, so they face up. The third
  // refers to vertex 99 of 4.
  mesh->indices = {0, 2, 1, 0, 3, 2, 0, 1, 99};
  return mesh;
}

enum class Shape { Box, Sphere, Capsule };

// One shape dropped onto one kind of ground, with the height at which it should come to rest.
struct RestCase {
  const char* name;
  bool meshGround;
  Shape shape;
  glm::vec3 scale;
  // The half height after scaling, as the ground's surface is at y = 0 in both variants.
  float restingY;  // of the object's origin
};

class PhysicsRestTest : public PhysicsScene, public ::testing::WithParamInterface<RestCase> {};

TEST_P(PhysicsRestTest, AFallingBodyComesToRestOnTheGround) {
  const RestCase& c = GetParam();
  if (c.meshGround) {
    GameObject* ground = GameObject::Create("ground");
    // The filter is given its mesh before the collider is added, and the collider is never handed
    // one directly.
    ground->AddComponent<MeshFilter>()->mesh = GroundMesh();  // found without sharedMesh
    ground->AddComponent<MeshCollider>();
  } else {
    Ground();
  }
  GameObject* falling = GameObject::Create("falling");
  falling->transform().SetPosition({0.0f, 3.0f, 0.0f});
  falling->transform().SetLocalScale(c.scale);
  switch (c.shape) {
    case Shape::Box:
      falling->AddComponent<BoxCollider>();
      break;
    case Shape::Sphere:
      falling->AddComponent<SphereCollider>();
      break;
    case Shape::Capsule:  // lying down: standing on a round end it would topple
      falling->AddComponent<CapsuleCollider>()->direction = 0;
      break;
  }
  Rigidbody* body = AddBody(falling);
  // After 0.5 s of free fall the body has dropped about 1.2 m and is still in the air, so this
  // looks at the motion and not at the landing.
  Steps(25);
  EXPECT_LT(falling->transform().position().y, 3.0f) << "the Transform follows the body";
  // Makes 3 s in all. The longest drop, 2.5 m, takes about 0.7 s, and the rest is time to settle.
  Steps(125);
  EXPECT_NEAR(falling->transform().position().y, c.restingY, 0.03f);
  EXPECT_NEAR(falling->transform().position().x, 0.0f, 1e-3f);
  // A small limit instead of zero, since a resting body may keep a trace of velocity from its
  // contacts.
  EXPECT_LT(glm::length(body->velocity()), 0.2f);
}

// The scaled box stands 2 m high and rests at 1.0. The sphere scaled by {3, 1, 1} stays round and
// takes its largest axis: 0.5 * 3 = 1.5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsRestTest,
    ::testing::Values(RestCase{"BoxOnBox", false, Shape::Box, glm::vec3(1.0f), 0.5f},
                      RestCase{"BoxOnMesh", true, Shape::Box, glm::vec3(1.0f), 0.5f},
                      RestCase{"ScaledBox", false, Shape::Box, {1.0f, 2.0f, 1.0f}, 1.0f},
                      RestCase{"SphereOnMesh", true, Shape::Sphere, glm::vec3(1.0f), 0.5f},
                      RestCase{"ScaledSphere", false, Shape::Sphere, {3.0f, 1.0f, 1.0f}, 1.5f},
                      RestCase{"CapsuleOnMesh", true, Shape::Capsule, glm::vec3(1.0f), 0.5f}),
    CaseName());

using RigidbodyTest = PhysicsScene;

// Each step multiplies the velocity by 1 - dt * drag. For slow that is 0.96, so ten steps take 10
// m/s to about 6.65; the spin has a factor of 0.99 and goes from 4 to about 3.62.
TEST_F(RigidbodyTest, DragScalesVelocityEachStepAsTheFormulaSays) {
  Rigidbody* slow = AddBody(Box("slow", {0, 0, 0}), false);
  slow->drag = 2.0f;
  slow->angularDrag = 0.5f;
  slow->SetVelocity({10.0f, 0.0f, 0.0f});
  slow->SetAngularVelocity({0.0f, 4.0f, 0.0f});
  // Placed 10 m away in z, so that the two boxes cannot touch and the velocities change by drag
  // alone.
  Rigidbody* stopped = AddBody(Box("stopped", {0, 0, 10}), false);
  // Here 1 - 0.02 * 100 is -1, which would reverse the motion if the factor were not held at zero.
  stopped->drag = 100.0f;  // dt * drag > 1: it stops, it does not turn round
  stopped->SetVelocity({10.0f, 0.0f, 0.0f});
  Steps(10);
  EXPECT_NEAR(slow->velocity().x, 10.0f * std::pow(1.0f - 0.02f * 2.0f, 10.0f), 1e-3f);
  EXPECT_NEAR(slow->angularVelocity().y, 4.0f * std::pow(1.0f - 0.02f * 0.5f, 10.0f), 1e-3f);
  EXPECT_EQ(stopped->velocity(), glm::vec3(0.0f));
  // The body covers 10 * 0.02 = 0.2 m before it stops, so the step moves it with the velocity it
  // had before the drag took effect.
  EXPECT_NEAR(stopped->transform().position().x, 10.0f * 0.02f, 1e-4f) << "moved one step only";
}

struct ConstraintCase {
  const char* name;
  RigidbodyConstraints constraints;
  // True for an axis that must move, false for one that must stay; rotationFree says the same for
  // turning.
  glm::bvec3 positionFree;
  glm::bvec3 rotationFree;
};

class RigidbodyConstraintTest : public PhysicsScene,
                                public ::testing::WithParamInterface<ConstraintCase> {};

// Pushes the body in every way at once, by gravity, set velocities and impulses, so that a frozen
// axis has to hold against all of them.
TEST_P(RigidbodyConstraintTest, FrozenAxesNeitherMoveNorTurn) {
  const ConstraintCase& c = GetParam();
  GameObject* object = Box("body", {0, 10, 0});
  Rigidbody* body = AddBody(object);  // gravity pulls on y as well
  body->constraints = c.constraints;
  // Leaves the spin undamped, so a free axis cannot fall below the threshold through drag.
  body->angularDrag = 0.0f;
  body->SetVelocity({1.0f, 1.0f, 1.0f});
  body->SetAngularVelocity({1.0f, 1.0f, 1.0f});
  body->AddForce({5.0f, 5.0f, 5.0f}, ForceMode::Impulse);
  body->AddTorque({1.0f, 1.0f, 1.0f}, ForceMode::Impulse);
  Steps(10);
  const glm::vec3 moved = object->transform().position() - glm::vec3(0, 10, 0);
  const glm::vec3 spin = body->angularVelocity();
  for (int axis = 0; axis < 3; ++axis) {
    // Compares two booleans, so the check works both ways: a free axis that stands still fails
    // just as a frozen one that moves.
    EXPECT_EQ(std::abs(moved[axis]) > 1e-4f, c.positionFree[axis]) << "position axis " << axis;
    EXPECT_EQ(std::abs(spin[axis]) > 1e-4f, c.rotationFree[axis]) << "rotation axis " << axis;
  }
  // Spin can be zero at the end although the object has turned, so the pose is checked too. The
  // dot product with the identity is 1 or -1 for no turn, as q and -q are the same rotation.
  if (!glm::any(c.rotationFree)) {
    EXPECT_NEAR(std::abs(glm::dot(object->transform().rotation(), glm::quat(1, 0, 0, 0))), 1.0f,
                1e-5f);
  }
}

// The mixed case joins a position flag and a rotation flag, which shows that single axes combine
// freely.
INSTANTIATE_TEST_SUITE_P(
    Flags, RigidbodyConstraintTest,
    ::testing::Values(
        ConstraintCase{"None", C::None, {true, true, true}, {true, true, true}},
        ConstraintCase{"PositionX", C::FreezePositionX, {false, true, true}, {true, true, true}},
        ConstraintCase{"PositionYRotationZ",
                       C::FreezePositionY | C::FreezeRotationZ,
                       {true, false, true},
                       {true, true, false}},
        ConstraintCase{"Position", C::FreezePosition, {false, false, false}, {true, true, true}},
        ConstraintCase{"Rotation", C::FreezeRotation, {true, true, true}, {false, false, false}},
        ConstraintCase{"All", C::FreezeAll, {false, false, false}, {false, false, false}}),
    CaseName());

struct ForceCase {
  const char* name;
  ForceMode mode;
  bool torque;
  // The expected value is along x for a push and about y for a torque, the axes that the test
  // pushes on.
  float change;  // of velocity (or angular velocity) after one step
};

class RigidbodyForceModeTest : public PhysicsScene,
                               public ::testing::WithParamInterface<ForceCase> {};

// Mass 2 and a 1 m cube (inertia m/6 = 1/3), pushed with 10 N (or 1 N m) for one 0.02 s step.
TEST_P(RigidbodyForceModeTest, EachModeChangesVelocityByItsRule) {
  const ForceCase& c = GetParam();
  Rigidbody* body = AddBody(Box("body", {0, 0, 0}), false);
  body->mass = 2.0f;
  // Drag would eat into the spin and blur both the first reading and the later one.
  body->angularDrag = 0.0f;
  Steps(1);  // mass and inertia are applied at the step
  if (c.torque) {
    body->AddTorque({0.0f, 1.0f, 0.0f}, c.mode);
  } else {
    body->AddForce({10.0f, 0.0f, 0.0f}, c.mode);
  }
  Steps(1);
  const float change = c.torque ? body->angularVelocity().y : body->velocity().x;
  EXPECT_NEAR(change, c.change, 1e-4f);
  // A step without a new push: a force that was not cleared would add its change a second time.
  Steps(1);
  const float later = c.torque ? body->angularVelocity().y : body->velocity().x;
  EXPECT_NEAR(later, c.change, 1e-4f) << "a force lasts one step";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RigidbodyForceModeTest,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, false, 10.0f * 0.02f / 2.0f},
                      ForceCase{"Acceleration", ForceMode::Acceleration, false, 10.0f * 0.02f},
                      ForceCase{"Impulse", ForceMode::Impulse, false, 10.0f / 2.0f},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, false, 10.0f},
                      ForceCase{"Torque", ForceMode::Force, true, 0.02f * 3.0f},
                      ForceCase{"TorqueAcceleration", ForceMode::Acceleration, true, 0.02f},
                      ForceCase{"TorqueImpulse", ForceMode::Impulse, true, 3.0f},
                      ForceCase{"TorqueVelocityChange", ForceMode::VelocityChange, true, 1.0f}),
    CaseName());

TEST_F(RigidbodyTest, AKinematicBodyIgnoresForcesAndGravity) {
  GameObject* object = Box("platform", {0, 5, 0});
  Rigidbody* body = AddBody(object);
  body->isKinematic = true;
  // On a dynamic body this would mean about 40 m of travel in the 20 steps, so a leak could not be
  // overlooked.
  body->AddForce({100.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
  Steps(20);
  // Exact equality, because the position must not be touched at all.
  EXPECT_EQ(object->transform().position(), glm::vec3(0, 5, 0));
}

// The parameter picks how the pusher is moved: true for MovePosition, false for writing its
// Transform.
class KinematicPushTest : public PhysicsScene, public ::testing::WithParamInterface<bool> {};

TEST_P(KinematicPushTest, AKinematicBodyMovedByCodePushesADynamicOne) {
  const bool useMovePosition = GetParam();
  Ground();
  GameObject* crate = Box("crate", {0.0f, 0.5f, 0.0f});
  AddBody(crate);
  GameObject* pusher = Box("pusher", {-2.0f, 0.5f, 0.0f});
  Rigidbody* kinematic = AddBody(pusher);
  kinematic->isKinematic = true;
  // The path is summed up here and not read back from the pusher, so the later check can tell
  // whether the pusher was held up by the crate.
  glm::vec3 target = pusher->transform().position();
  // The pusher goes 3 m, from x = -2 to 1. The faces are 1 m apart at first, so it meets the crate
  // after about 20 steps.
  for (int i = 0; i < 60; ++i) {
    target.x += 0.05f;  // 2.5 m/s
    if (useMovePosition) {
      kinematic->MovePosition(target);
    } else {
      pusher->transform().SetPosition(target);
    }
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform().position().x, target.x, 1e-4f) << "the pusher keeps its path";
  EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-4f);
  // Nobody sets this velocity: 0.05 m in a step of 0.02 s makes 2.5 m/s.
  EXPECT_NEAR(kinematic->velocity().x, 2.5f, 0.01f) << "its velocity comes from its motion";
  // Two touching 1 m cubes have their centres 1 m apart; 0.9 allows for a little overlap.
  EXPECT_GT(crate->transform().position().x, target.x + 0.9f) << "the crate was pushed ahead";
}

// A plain bool has no name field for CaseName to read, so the names are made here.
INSTANTIATE_TEST_SUITE_P(Ways, KinematicPushTest, ::testing::Values(false, true),
                         [](const auto& test) {
                           return std::string(test.param ? "MovePosition" : "Transform");
                         });

// A far mover drives on with its collider off, and pushes as before once it is back.
TEST_F(RigidbodyTest, AKinematicBodyWithoutCollidersKeepsItsMotionUntilOneIsBack) {
  Ground();
  GameObject* crate = Box("crate", {0.0f, 0.5f, 0.0f});
  AddBody(crate);
  GameObject* pusher = Box("pusher", {-4.0f, 0.5f, 0.0f});
  Rigidbody* kinematic = AddBody(pusher);
  kinematic->isKinematic = true;
  ColliderOf(pusher)->SetEnabled(false);
  glm::vec3 target = pusher->transform().position();
  for (int i = 0; i < 100; ++i) {
    target.x += 0.05f;  // 2.5 m/s, past the crate
    kinematic->MovePosition(target);
    Steps(1);
    if (i == 20) {
      EXPECT_NEAR(pusher->transform().position().x, target.x, 1e-4f);
      EXPECT_NEAR(kinematic->velocity().x, 2.5f, 0.01f) << "its velocity comes from its motion";
      ColliderOf(pusher)->SetEnabled(true);  // about 2 m short of the crate
    }
  }
  EXPECT_NEAR(pusher->transform().position().x, target.x, 1e-4f);
  EXPECT_GT(crate->transform().position().x, target.x + 0.9f) << "the crate was pushed ahead";
}

TEST_F(RigidbodyTest, ATransformMovedByCodeTeleportsTheBodyAndKeepsItsVelocity) {
  GameObject* object = Box("body", {0, 0, 0});
  Rigidbody* body = AddBody(object, false);
  body->SetVelocity({5.0f, 0.0f, 0.0f});
  Steps(1);
  // Written between two steps, after the body has already been simulated, so the next step has to
  // take over the new pose instead of putting back its own.
  object->transform().SetPosition({100.0f, 2.0f, 0.0f});
  object->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  Steps(1);
  // The step starts from the new place and adds its usual 0.1 m. The velocity is in world space,
  // so the turn by 90 degrees does not change its direction.
  EXPECT_NEAR(object->transform().position().x, 100.0f + 5.0f * 0.02f, 1e-4f);
  EXPECT_NEAR(object->transform().position().y, 2.0f, 1e-4f);
  EXPECT_NEAR(object->transform().eulerAngles().y, 90.0f, 0.01f);
  EXPECT_NEAR(body->velocity().x, 5.0f, 1e-4f);
}

// A still platform, set to the same pose at every step the way a standing mover is, and then
// moved by code after many steps: it must stand where its Transform says, for rays at once and for
// what falls on it at the next step. The world skips the work for the unchanged poses, and Bullet
// refreshes the boxes of moving objects itself while a static one waits to be told.
class MovedAfterLongTest : public PhysicsScene, public ::testing::WithParamInterface<bool> {};

TEST_P(MovedAfterLongTest, APlatformMovedByCodeAfterManyStillStepsIsWhereItsTransformSays) {
  const bool kinematic = GetParam();
  GameObject* platform = Box("platform", {0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 2.0f});
  if (kinematic) {
    AddBody(platform)->isKinematic = true;
  }
  for (int i = 0; i < 200; ++i) {
    platform->transform().SetPosition({0.0f, 0.0f, 0.0f});
    Steps(1);
  }
  GameObject* crate = Box("crate", {20.0f, 3.0f, 0.0f});
  AddBody(crate);
  platform->transform().SetPosition({20.0f, 0.0f, 0.0f});
  Steps(1);  // no query in between: the step alone brings Bullet up to date
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({20.0f, 1.5f, 0.0f}, {0, -1, 0}, 20.0f, &hit));
  EXPECT_EQ(hit.collider->gameObject().name, "platform");
  EXPECT_FALSE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0, -1, 0}, 20.0f))
      << "gone from where it was";
  Steps(80);
  EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.03f) << "the crate rests on the platform";
  EXPECT_NEAR(crate->transform().position().x, 20.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Platforms, MovedAfterLongTest, ::testing::Values(false, true),
                         [](const auto& test) {
                           return std::string(test.param ? "KinematicBody" : "StaticCollider");
                         });

TEST_F(RigidbodyTest, VelocityOutsideTheWorldIsKeptUntilTheBodyEntersIt) {
  GameObject* object = Box("body", {0, 0, 0});
  // Inactive before the body is added, so the velocity is set while the world does not have the
  // body yet.
  object->SetActive(false);
  Rigidbody* body = AddBody(object, false);
  body->SetVelocity({0.0f, 0.0f, 3.0f});
  EXPECT_EQ(body->velocity(), glm::vec3(0, 0, 3));
  object->SetActive(true);
  Steps(10);
  // Ten steps are 0.2 s, at the 3 m/s that was set beforehand.
  EXPECT_NEAR(object->transform().position().z, 3.0f * 0.2f, 1e-4f);
  object->SetActive(false);
  EXPECT_NEAR(body->velocity().z, 3.0f, 1e-4f) << "kept while it is out of the world";
}

TEST_F(RigidbodyTest, TheBodyTurnsAboutItsCenterOfMass) {
  GameObject* object = Box("body", {0, 0, 0});
  Rigidbody* body = AddBody(object, false);
  // The body is simulated once first, so the new centre has to be applied to a body that is
  // already in the world.
  Steps(1);
  const glm::vec3 offset(0.0f, -0.4f, 0.0f);
  body->centerOfMass = offset;
  Steps(1);
  EXPECT_NEAR(object->transform().position().y, 0.0f, 1e-5f) << "the object does not jump";
  body->SetAngularVelocity({0.0f, 0.0f, 1.0f});
  // Half a second at about 1 rad/s swings the origin sideways by roughly 0.4 * sin(0.5) = 0.19 m,
  // well over the 0.1 checked below.
  Steps(25);
  const Transform& t = object->transform();
  // The offset is local, so it is turned with the object before it is added. The object began
  // unturned at the origin, so the same offset is also the world point that must stay fixed.
  const glm::vec3 center = t.position() + t.rotation() * offset;
  EXPECT_NEAR(glm::length(center - offset), 0.0f, 1e-4f) << "the centre of mass stays put";
  EXPECT_GT(std::abs(t.position().x), 0.1f) << "while the origin swings round it";
}

TEST_F(RigidbodyTest, AColliderChangedAtRunTimeTakesEffectAtTheNextStep) {
  Ground();
  GameObject* crate = Box("crate", {0.0f, 0.5f, 0.0f});
  AddBody(crate);
  Steps(25);
  ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
  // The taller box reaches 1 m into the ground at first, and the contact has to lift it until the
  // origin is at half of 3 m.
  ColliderOf(crate)->size = {1.0f, 3.0f, 1.0f};
  Steps(50);
  EXPECT_NEAR(crate->transform().position().y, 1.5f, 0.03f);
  ColliderOf(crate)->center = {0.0f, 1.0f, 0.0f};  // the box now reaches 1 m further down
  Steps(50);
  // The bottom face is now 1.5 - 1 = 0.5 m below the origin, so the crate comes down from 1.5 to
  // 0.5.
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
}

TEST_F(RigidbodyTest, DestroyingTheRigidbodyLeavesItsCollidersStatic) {
  GameObject* object = Box("body", {0, 5, 0});
  // The child has no body of its own, so its collider belongs to the parent's until that is
  // destroyed.
  GameObject* child = Box("child", {2, 5, 0}, glm::vec3(1.0f), &object->transform());
  Rigidbody* body = AddBody(object);
  Steps(10);
  Object::Destroy(body);
  Steps(1);  // the body goes at the end of this frame
  // Read after that frame, because the body may still fall during it.
  const glm::vec3 stopped = object->transform().position();
  Steps(10);
  EXPECT_EQ(object->transform().position(), stopped);
  EXPECT_EQ(ColliderOf(child)->attachedRigidbody(), nullptr);
  // The child's collider still answers at its own place, now without a body behind it.
  EXPECT_NEAR(ColliderOf(child)->bounds().center.x, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace platform::physicstest
