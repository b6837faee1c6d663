// Rays, overlaps and bounds against the physics world.
#include <limits>

#include "PhysicsScene.h"
#include "platform/core/Layers.h"
#include "platform/physics/Physics.h"

namespace platform::physicstest {
namespace {

// Any layer that the default raycast mask includes would do; the cases remove it from the mask by
// hand.
constexpr int kSignLayer = 8;
constexpr int kIgnoreRaycastLayer = 2;

// One ray from y = 10 into the stack, with the filters it is cast with and what it should meet.
struct RayCase {
  const char* name;
  glm::vec3 direction;
  float maxDistance;
  std::uint32_t layerMask;
  bool hitTriggers;
  const char* expected;  // the object hit, or empty for none
  // From the ray's start to the top face it meets; not read when no hit is expected.
  float distance;
};

class PhysicsRaycastTest : public PhysicsScene, public ::testing::WithParamInterface<RayCase> {};

// Looking down from y = 10 at a stack: a trigger (top at 7), an "Ignore Raycast" box (top at 5),
// a sign on its own layer (top at 3.5) and the ground (top at 0).
TEST_P(PhysicsRaycastTest, TheRayFindsTheNearestColliderItIsAllowedToSee) {
  const RayCase& c = GetParam();
  Ground();
  ColliderOf(Box("roof", {0, 6, 0}, glm::vec3(2.0f)))->isTrigger = true;
  Box("ghost", {0, 4.5f, 0})->layer = kIgnoreRaycastLayer;
  Box("sign", {0, 3, 0})->layer = kSignLayer;
  RaycastHit hit;
  const bool found =
      Physics::Raycast({0, 10, 0}, c.direction, c.maxDistance, &hit, c.layerMask, c.hitTriggers);
  // An empty expected name stands for a miss. Asserted, so that a wrong answer does not go on to
  // read a hit that was never filled in.
  ASSERT_EQ(found, *c.expected != '\0');
  if (found) {
    EXPECT_EQ(hit.collider->gameObject().name, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // This holds because the rays that hit go straight down, which makes the depth below 10 equal
    // to the distance.
    EXPECT_NEAR(hit.point.y, 10.0f - c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  }
}

constexpr glm::vec3 kDown(0.0f, -1.0f, 0.0f);
constexpr float kFar = std::numeric_limits<float>::infinity();
constexpr std::uint32_t kDefault = Physics::kDefaultRaycastLayers;

// The sign's top is 6.5 m below the start, so a reach of 6 misses it. The direction of length 5
// must still report 6.5 and not 6.5 / 5 = 1.3, and its limit of 7 counts in metres. A zero
// direction finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsRaycastTest,
    ::testing::Values(
        RayCase{"TriggersAndIgnoreRaycastAreSkipped", kDown, kFar, kDefault, false, "sign", 6.5f},
        RayCase{"ALayerOutsideTheMaskIsSkipped", kDown, kFar, kDefault & ~Layers::Mask(kSignLayer),
                false, "ground", 10.0f},
        RayCase{"TriggersWhenAskedFor", kDown, kFar, kDefault, true, "roof", 3.0f},
        RayCase{"AllLayers", kDown, kFar, Physics::kAllLayers, false, "ghost", 5.0f},
        RayCase{"TooShort", kDown, 6.0f, kDefault, false, "", 0.0f},
        RayCase{"DirectionIsNormalised", {0.0f, -5.0f, 0.0f}, 7.0f, kDefault, false, "sign", 6.5f},
        RayCase{"Upwards", {0.0f, 1.0f, 0.0f}, kFar, kDefault, false, "", 0.0f},
        RayCase{"NoDirection", glm::vec3(0.0f), kFar, kDefault, false, "", 0.0f}),
    CaseName());

using PhysicsQueryTest = PhysicsScene;

TEST_F(PhysicsQueryTest, ARayFindsABodysChildColliderWhereCodeJustMovedIt) {
  GameObject* bus = GameObject::Create("bus");
  AddBody(bus, false);
  Box("hull", {3, 0, 0}, glm::vec3(1.0f), &bus->transform());
  // A second collider on the same body, away from the ray at x = 3, so the hit has to name the
  // right child and not just the body.
  Box("roof", {0, 0, 0}, glm::vec3(1.0f), &bus->transform());
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 10, 0}, {0, -1, 0}, 20.0f, &hit));
  EXPECT_EQ(hit.collider->gameObject().name, "hull");
  // The child has no Rigidbody of its own and answers with its parent's.
  EXPECT_EQ(hit.collider->attachedRigidbody(), bus->GetComponent<Rigidbody>());
  bus->transform().SetPosition({0, 0, 50});  // no step in between
  // The old place must be empty at once: the query sees the new Transform although the world has
  // not stepped since the move.
  EXPECT_FALSE(Physics::Raycast({3, 10, 0}, {0, -1, 0}, 20.0f));
  ASSERT_TRUE(Physics::Raycast({3, 10, 50}, {0, -1, 0}, 20.0f, &hit));
  EXPECT_EQ(hit.collider->gameObject().name, "hull");
}

// A far mover's colliders are off while it drives on: once one is on again, a query before the
// next step finds it where the mover stands.
TEST_F(PhysicsQueryTest, AMoverWhoseColliderComesBackIsFoundWhereItStands) {
  GameObject* car = GameObject::Create("car");
  AddBody(car, false)->isKinematic = true;
  BoxCollider* hull = ColliderOf(Box("hull", {0, 0, 0}, glm::vec3(1.0f), &car->transform()));
  Steps(1);
  for (const glm::vec3 at : {glm::vec3(0, 0, 50), glm::vec3(20, 0, 0)}) {
    hull->SetEnabled(false);
    Steps(1);
    car->transform().SetPosition(at);
    EXPECT_FALSE(Physics::Raycast(at + glm::vec3(0, 10, 0), {0, -1, 0}, 20.0f));
    hull->SetEnabled(true);  // no step in between
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(at + glm::vec3(0, 10, 0), {0, -1, 0}, 20.0f, &hit));
    EXPECT_EQ(hit.collider, hull);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.0f)) << "not where it stood";
  }
}

TEST_F(PhysicsQueryTest, OverlapSphereListsEachTouchedColliderOnce) {
  GameObject* block = Box("block", {0, 0, 0});
  GameObject* bus = GameObject::Create("bus");
  AddBody(bus, false);
  // Hull, gate and sign each have their near face 1.0 m from the origin, inside the radius of 1.2,
  // while the far box begins at 9.5 m.
  GameObject* hull = Box("hull", {1.5f, 0, 0}, glm::vec3(1.0f), &bus->transform());
  GameObject* gate = Box("gate", {-1.5f, 0, 0});
  ColliderOf(gate)->isTrigger = true;
  GameObject* sign = Box("sign", {0, 1.5f, 0});
  sign->layer = kSignLayer;
  Box("far", {10, 0, 0});
  // Sorts the names so that the checks do not depend on the order of the results. Duplicates stay
  // in, so a collider listed twice would fail.
  const auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> result;
    for (const Collider* collider : found) {
      result.push_back(collider->gameObject().name);
    }
    std::sort(result.begin(), result.end());
    return result;
  };
  using Strings = std::vector<std::string>;
  // By default the gate is left out as a trigger; the next query asks for triggers and masks out
  // the sign instead.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.2f)), (Strings{"block", "hull", "sign"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.2f, ~Layers::Mask(kSignLayer), true)),
            (Strings{"block", "gate", "hull"}));
  // A zero radius finds nothing, even though the point lies inside the block.
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.0f).empty());
  (void)block;
  (void)hull;
}

TEST_F(PhysicsQueryTest, BoundsFollowPoseScaleCenterAndSize) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetLocalScale({1.0f, 2.0f, 1.0f});
  GameObject* box = Box("box", {5, 0, 0}, {2.0f, 1.0f, 1.0f}, &parent->transform());
  box->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // local x now lies along world z
  // The yaw turns local +x to world -z, so this offset moves the centre from z = 0 to z = -1.
  ColliderOf(box)->center = {1.0f, 0.0f, 0.0f};
  // Reads the bounds afresh at each call, so it sees whatever was changed just before.
  const auto expectBounds = [&](glm::vec3 center, glm::vec3 extents) {
    const Bounds bounds = ColliderOf(box)->bounds();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(bounds.center[axis], center[axis], 1e-4f) << "center axis " << axis;
      EXPECT_NEAR(bounds.extents[axis], extents[axis], 1e-4f) << "extents axis " << axis;
    }
  };
  // The parent's y scale doubles the height; a 90-degree yaw swaps x and z.
  expectBounds({5.0f, 0.0f, -1.0f}, {0.5f, 1.0f, 1.0f});
  // The answer must be the same before the first step and after it.
  Steps(1);
  expectBounds({5.0f, 0.0f, -1.0f}, {0.5f, 1.0f, 1.0f});
  ColliderOf(box)->size = {4.0f, 1.0f, 1.0f};  // seen at once, before the next step
  // Half of the new length 4 is 2, along world z; the centre stays where it was.
  expectBounds({5.0f, 0.0f, -1.0f}, {0.5f, 1.0f, 2.0f});
  // The box now ends at z = -1 - 2 = -3 and y = 1, so the two points lie just inside and just
  // outside.
  EXPECT_TRUE(ColliderOf(box)->bounds().Contains({5.0f, 0.9f, -2.9f}));
  EXPECT_FALSE(ColliderOf(box)->bounds().Contains({5.0f, 0.0f, -3.1f}));
}

}  // namespace
}  // namespace platform::physicstest
