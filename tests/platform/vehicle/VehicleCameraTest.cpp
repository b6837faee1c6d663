// The driving camera behind a moving bus: where it stands, how it swings round, new targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/BusScene.h"
#include "platform/vehicle/VehicleCamera.h"

namespace platform {
namespace {

// Sixty steps make a second, and the loops below count time that way: 600 steps are 10 s and 120
// steps are 2 s.
constexpr float kFrame = 1.0f / 60.0f;

// Members are built in the order they are declared: the engine first, then the physics module, the
// road and the bus. The camera comes last because MakeCamera reads bus.car, so moving it above
// `bus` would read an unset pointer.
class VehicleCameraTest : public ::testing::Test {
 protected:
  Engine engine;
  PhysicsWorld& physics = engine.EmplaceModule<PhysicsWorld>();
  GameObject* road = vehicletest::MakeRoad();
  vehicletest::Bus bus = vehicletest::MakeBus();
  VehicleCamera* camera = MakeCamera();

  VehicleCamera* MakeCamera() {
    auto* follow = GameObject::Create("vehicle camera")->AddComponent<VehicleCamera>();
    follow->target = bus.car;
    follow->distance = 10.0f;
    follow->height = 4.0f;
    follow->angle = 15.0f;
    return follow;
  }
  Transform& view() { return camera->transform(); }

  // Where the third-person view stands once it has swung fully behind `target`.
  glm::vec3 Behind(const Transform& target) const {
    // Dropping y keeps the offset level when the bus pitches on its springs. The shortened vector
    // must be normalised again, or the view would be expected too close. A bus at the origin
    // facing +z gives (0, 4, -10).
    const glm::vec3 flat = glm::normalize(target.forward() * glm::vec3(1, 0, 1));
    return target.position() + glm::vec3(0, camera->height, 0) - flat * camera->distance;
  }
};

TEST_F(VehicleCameraTest, StandsBehindAndAboveTheBusLookingDownByItsAngle) {
  engine.Step(kFrame);
  EXPECT_LT(glm::distance(view().position(), Behind(bus.root->transform())), 1e-3f);
  const glm::vec3 look = view().forward();
  // `look` has unit length, so its y is minus the sine of the downward pitch: 15 degrees gives
  // about -0.26.
  EXPECT_NEAR(glm::degrees(std::asin(-look.y)), 15.0f, 0.01f);
  EXPECT_NEAR(look.x, 0.0f, 1e-4f);
  EXPECT_GT(look.z, 0.0f) << "looking the way the bus faces";
}

TEST_F(VehicleCameraTest, AJoltShakesTheAimOnlyAndSettlesWithinItsTime) {
  engine.RunFor(1.0f, kFrame);  // the bus settled on its springs
  const glm::vec3 at = view().position();
  const glm::vec3 aim = view().forward();
  camera->Shake(1.0f);
  float widest = 0.0f;
  // The two extra steps carry the loop past the end of the shake, so the last check reads the aim
  // at rest. A shakeSeconds of 0.5 would give 32 steps.
  for (int frame = 0; frame < static_cast<int>(camera->shakeSeconds * 60.0f) + 2; ++frame) {
    engine.Step(kFrame);
    ASSERT_LT(glm::distance(view().position(), at), 1e-3f) << "the view stays where it stood";
    widest =
        std::max(widest, glm::degrees(std::acos(std::min(1.0f, glm::dot(view().forward(), aim)))));
  }
  // Both bounds scale with shakeDegrees, so retuning the shake keeps them meaningful; the lower
  // one fails if the aim hardly moves.
  EXPECT_GT(widest, 0.3f * camera->shakeDegrees);
  EXPECT_LE(widest, camera->shakeDegrees * 1.2f);
  EXPECT_LT(glm::distance(view().forward(), aim), 1e-4f) << "settled";
}

TEST_F(VehicleCameraTest, KeepsUpWithAFastBusAndSwingsRoundSmoothlyInACorner) {
  bus.car->StartEngine();
  bus.controls->SetThrottle(1.0f);
  // Length of the offset from bus to view, about 10.77 for 10 back and 4 up. It is the same
  // whichever way the view has swung, so the loop tests following without requiring the swing to
  // be finished.
  const float reach = std::hypot(camera->distance, camera->height);
  for (int i = 0; i < 600; ++i) {  // 10 s up to full speed
    engine.Step(kFrame);
    const glm::vec3 toBus = bus.root->transform().position() - view().position();
    ASSERT_NEAR(glm::length(toBus), reach, 0.05f) << "the position never lags, frame " << i;
  }
  bus.controls->SetSteering(1.0f);
  float largestLag = 0.0f;
  for (int i = 0; i < 120; ++i) {
    engine.Step(kFrame);
    const glm::vec3 look = glm::normalize(view().forward() * glm::vec3(1, 0, 1));
    // Rounding can push the dot product just above 1, where acos gives NaN, hence the min. Only
    // the view direction is flattened, so any pitch of the bus adds a little to this angle.
    const float lag =
        glm::degrees(std::acos(std::min(1.0f, glm::dot(look, bus.root->transform().forward()))));
    largestLag = std::max(largestLag, lag);
  }
  EXPECT_GT(largestLag, 1.0f) << "the view eases round after the bus";
  EXPECT_LT(largestLag, 20.0f) << "without losing it";
  bus.controls->SetSteering(0.0f);
  engine.RunFor(4.0f);  // straight again: the view settles behind the bus
  // Looser than the 1e-3 used elsewhere, because the swing eases in and the throttle is still
  // fully open, so the bus keeps moving.
  EXPECT_LT(glm::distance(view().position(), Behind(bus.root->transform())), 0.1f);
}

TEST_F(VehicleCameraTest, ANewTargetIsTakenAtOnceAndTheDriverViewRidesInTheBus) {
  engine.Step(kFrame);
  // Turned by 90 degrees this bus faces +x, so the view belongs near (20, 4, 0). A view easing
  // over from behind the first bus could not be there after one step.
  vehicletest::Bus other = vehicletest::MakeBus({30.0f, 0.0f, 0.0f}, 90.0f);
  camera->target = other.car;
  engine.Step(kFrame);
  EXPECT_LT(glm::distance(view().position(), Behind(other.root->transform())), 1e-3f);

  camera->SetDriverMode();
  engine.Step(kFrame);
  EXPECT_EQ(camera->mode(), VehicleCamera::Mode::Driver);
  EXPECT_LT(glm::distance(view().position(),
                          other.root->transform().TransformPoint(camera->driverOffset)),
            1e-3f);
  camera->SetThirdPersonMode();
  engine.Step(kFrame);
  EXPECT_LT(glm::distance(view().position(), Behind(other.root->transform())), 1e-3f);

  Object::Destroy(other.root);
  engine.Step(kFrame);
  const glm::vec3 left = view().position();
  engine.Step(kFrame);
  EXPECT_EQ(view().position(), left) << "a destroyed target leaves the camera where it was";
}

TEST_F(VehicleCameraTest, AWallBetweenTheBusAndTheViewPullsTheViewInFrontOfItUntilItGoes) {
  engine.Step(kFrame);
  const glm::vec3 free = view().position();
  // A wall across the line of sight, 2 m behind the bus's tail (the view stands 10 m behind).
  GameObject* wall = GameObject::Create("wall");
  // Centred at 3 and 6 high, the wall spans heights 0 to 6, so the view at height 4 cannot look
  // over it.
  wall->transform().SetPosition({0.0f, 3.0f, -8.0f});
  wall->AddComponent<BoxCollider>()->size = {20.0f, 6.0f, 0.5f};
  engine.Step(kFrame);
  // The face towards the bus is half the 0.5 thickness ahead of the wall's centre, at z = -7.75.
  const float wallFace = -8.0f + 0.25f;
  EXPECT_GT(view().position().z, wallFace + 0.3f) << "in front of the wall, with room to spare";
  EXPECT_GT(view().position().y, 2.0f) << "still above the bus, looking down at it";
  // Neither the wall nor the bus's own hull may touch the view, so being pulled in must not push
  // it into the bus.
  EXPECT_TRUE(Physics::OverlapSphere(view().position(), 0.1f).empty());

  Object::Destroy(wall);
  engine.Step(kFrame);
  const float firstStepOut = glm::distance(view().position(), free);
  EXPECT_GT(firstStepOut, 0.5f) << "out again gently, not at once";
  engine.RunFor(3.0f);
  EXPECT_LT(glm::distance(view().position(), free), 0.05f) << "back at its distance";
}

}  // namespace
}  // namespace platform
