// The walk-in start: the player walks the driver character into the bus's seat trigger, and the
// session takes over with the ride cycle unless a vehicle change or the next ride is under way.
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/epsilon.hpp>

#include "platform/anim/Animator.h"
#include "platform/character/ThirdPersonUserControl.h"
#include "platform/character/WalkControls.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "rides/Driver.h"
#include "rides/RideScene.h"
#include "state/GameConstants.h"

namespace busline::ridestest {
namespace {

class DriverTest : public RideScene {
 protected:
  DriverTest() {
    rider = MakePassenger("Rider");
    dispatch->passengersFemale.emplace_back(rider.object);
    PassengersPosition* first =
        MakePoint("First", {0, 0, 40}, GameScenario::Pick, {{6, 0, 43}}, {rider});
    // The one point fills all five slots, so whichever of the first five rides is due, the
    // dispatch lands on it and the tests can look at slot 0.
    dispatch->startFiveRides.assign(5, &first->gameObject());
    BuildDriver();
    // The scene's walk-in start shows the driver; the bus stands frozen.
    manager->gameDriver = &driver->gameObject();
    // Activation comes after BuildDriver has set the references and after the manager knows the
    // driver; the following frame lets the start-up code run before a test looks.
    driver->gameObject().SetActive(true);
    engine.Step(kFrame);
  }

  void BuildDriver() {
    vehicleCamera = platform::GameObject::Create("VehicleCamera");
    vehicleCamera->SetActive(false);
    driverCamera = platform::GameObject::Create("DriverCamera");
    drivingCanvas = platform::GameObject::Create("DrivingCanvas");
    drivingCanvas->SetActive(false);
    walkingControls = platform::GameObject::Create("WalkingControls");
    marker = platform::GameObject::Create("SitMarker");
    marker->SetActive(false);

    platform::GameObject* character = platform::GameObject::Create("Driver");
    // Kept inactive while components are added, so that none of them starts with its references
    // still empty.
    character->SetActive(false);
    // The bus stands at the origin and its seat trigger spans x from -2.4 to -1.4 around z = 5.
    // The capsule's radius is 0.3, so the driver touches it near x = -2.7, after walking about 2.3
    // units straight along +x.
    character->transform().SetPosition({-5.0f, 0.0f, 5.0f});
    animator = character->AddComponent<platform::Animator>();
    character->AddComponent<platform::Rigidbody>()->isKinematic = true;
    auto* capsule = character->AddComponent<platform::CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    capsule->center = {0.0f, 0.9f, 0.0f};
    stick = character->AddComponent<platform::WalkControls>();
    auto* walking = character->AddComponent<platform::ThirdPersonUserControl>();
    walking->controls = stick;
    // Walking starts disabled, so finding it enabled later proves that the driver's own start-up
    // turned it on.
    walking->SetEnabled(false);
    driver = character->AddComponent<Driver>();
    driver->vehicleCamera = vehicleCamera;
    driver->driverCamera = driverCamera;
    driver->drivingCanvas = drivingCanvas;
    driver->driverCanvasControl = walkingControls;
    driver->thirdPersonUserControl = walking;
    driver->sittingPointParticle = marker;
  }

  // Walks the driver toward +x, where the bus's seat trigger is, until he is seated or at most
  // `seconds`.
  bool WalkToTheBus(float seconds) {
    // The stick stays pushed after the walk ends; nothing here releases it.
    stick->SetMove({1.0f, 0.0f});
    const glm::vec3 seat = bus.driverSeat->position();
    return RunUntil(
        [&] {
          // Two endings count as arrival, because a driver who starts the ride cycle is hidden,
          // while one seated during a vehicle change or next ride stays active at the seat. The
          // caller tells them apart with its own checks.
          return glm::distance(driver->transform().position(), seat) < 1e-3f ||
                 !driver->gameObject().activeSelf();
        },
        seconds);
  }

  Driver* driver = nullptr;
  platform::Animator* animator = nullptr;
  platform::WalkControls* stick = nullptr;
  platform::GameObject* vehicleCamera = nullptr;
  platform::GameObject* driverCamera = nullptr;
  platform::GameObject* drivingCanvas = nullptr;
  platform::GameObject* walkingControls = nullptr;
  platform::GameObject* marker = nullptr;
  Passenger rider;
};

TEST_F(DriverTest, TheWalkingDriverIsShownWithHisMarkerAndControls) {
  EXPECT_EQ(Driver::Instance.Get(), driver);
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_TRUE(driver->thirdPersonUserControl->enabled());
  EXPECT_EQ(driver->cutsceneCamera.Get(), cutSceneCamEnter);
  EXPECT_FALSE(driver->triggerd);
}

TEST_F(DriverTest, TheSeatTriggerSeatsTheDriverAndStartsTheRideCycle) {
  // Switched on by hand so that the later check shows that seating turned it off.
  cutSceneCamEnter->SetActive(true);
  ASSERT_TRUE(WalkToTheBus(6.0f));
  EXPECT_TRUE(driver->triggerd);
  EXPECT_FALSE(driver->gameObject().activeSelf());
  EXPECT_TRUE(glm::all(
      glm::epsilonEqual(driver->transform().position(), bus.driverSeat->position(), 1e-3f)));
  EXPECT_TRUE(Fading());
  EXPECT_FALSE(walkingControls->activeSelf());
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_FALSE(driverCamera->activeSelf());
  EXPECT_TRUE(vehicleCamera->activeSelf());
  EXPECT_TRUE(drivingCanvas->activeSelf());
  EXPECT_FALSE(cutSceneCamEnter->activeSelf());
  // The session frees the bus and offers the first ride a second later.
  EXPECT_EQ(bus.body->constraints, platform::RigidbodyConstraints::None);
  // Slightly more than the one-second delay, so the offer has been made by the time it is checked.
  engine.RunFor(1.1f);
  EXPECT_TRUE(dispatch->startFiveRides[0]->activeSelf());
  EXPECT_TRUE(engineStartBtn->activeSelf());
}

// The parameter is the address of a static session flag, which lets one test body set either flag
// before the walk.
class DriverSessionFlagTest : public DriverTest, public ::testing::WithParamInterface<bool*> {};

TEST_P(DriverSessionFlagTest, WithAVehicleChangeOrNextRideTheSeatDoesNotStartTheRideCycle) {
  *GetParam() = true;
  ASSERT_TRUE(WalkToTheBus(6.0f));
  EXPECT_TRUE(glm::all(
      glm::epsilonEqual(driver->transform().position(), bus.driverSeat->position(), 1e-3f)));
  EXPECT_FALSE(driverCamera->activeSelf());
  EXPECT_TRUE(vehicleCamera->activeSelf());
  EXPECT_FALSE(driver->triggerd);
  EXPECT_FALSE(drivingCanvas->activeSelf());
  EXPECT_TRUE(driver->gameObject().activeSelf());
  // Runs well past the one-second delay, so a ride cycle that had wrongly begun would have freed
  // the bus and shown the point by now.
  engine.RunFor(1.5f);
  EXPECT_EQ(bus.body->constraints, platform::RigidbodyConstraints::FreezeAll);
  EXPECT_FALSE(dispatch->startFiveRides[0]->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Flags, DriverSessionFlagTest,
                         ::testing::Values(&GameConstants::GameVehicleChange,
                                           &GameConstants::GameNextRide),
                         [](const auto& test) {
                           // The flags are told apart by address, not by value, since both are
                           // plain bools.
                           return test.param == &GameConstants::GameVehicleChange
                                      ? std::string("GameVehicleChange")
                                      : std::string("GameNextRide");
                         });

// Calls both methods directly without a walk, so the pose and the drop are checked apart from the
// trigger.
TEST_F(DriverTest, TheSeatedPoseAndTheRootMotionDrop) {
  driver->DriverSittingInVehicle();
  EXPECT_FALSE(walkingControls->activeSelf());
  EXPECT_FALSE(driverCamera->activeSelf());
  EXPECT_EQ(driver->driverSitPosition.Get(), bus.driverSeat);
  EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
  EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
  EXPECT_TRUE(animator->GetBool("SitStart"));
  EXPECT_FALSE(animator->GetBool("SitLeft"));
  EXPECT_FALSE(animator->GetBool("SitRight"));
  // Turned on first, so the call has something to switch off; the character must also sink by 0.15
  // with x and z unchanged.
  animator->applyRootMotion = true;
  const glm::vec3 before = driver->transform().position();
  driver->DisableRootMotion();
  EXPECT_FALSE(animator->applyRootMotion);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(driver->transform().position(),
                                         before - glm::vec3(0.0f, 0.15f, 0.0f), 1e-5f)));
}

}  // namespace
}  // namespace busline::ridestest
