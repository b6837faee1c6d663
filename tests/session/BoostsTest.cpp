// Boost pickups and the respawn button on a driving scene stepped headless: the video offer, the
// three boosts that do something, and the one-second lock of the respawn.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleCamera.h"
#include "session/RewardedBoost.h"
#include "session/SessionFixture.h"
#include "state/GameConstants.h"

namespace busline {
namespace {

using testsupport::SessionSetup;

// No session is started in SetUp: each test calls StartDriving itself, so ad availability can be
// set first. A boost is then made with Pickup and fired with DriveInto.
class BoostsTest : public testsupport::SessionFixture {
 protected:
  // The open world after its introductory rides, with the garage's bus `vehicle` in use.
  void StartDriving(int vehicle = 0) {
    // Three completed rides put the session past the walk-in, so the bus can be started and driven
    // at once.
    SessionSetup world;
    world.scene = "DayScene";
    world.completedRides = 3;
    world.vehicle = vehicle;
    Start(world);
  }

  // A pickup the bus drives into, placed in the scene as a designer would.
  RewardedBoost& Pickup(BoostType type) {
    // The type is set before the step because Start runs in it. Start may already switch the
    // pickup off when no video is available, so the returned object can be inactive.
    platform::GameObject* object = platform::GameObject::Create("Pickup");
    object->AddComponent<platform::BoxCollider>()->isTrigger = true;
    auto* pickup = object->AddComponent<RewardedBoost>();
    pickup->boostType = type;
    engine.Step(kFrame);  // its Start
    return *pickup;
  }

  // Calls the trigger handler directly with the bus's own collider, without moving anything
  // through physics. That also lets a test fire a pickup that has already switched itself off.
  void DriveInto(RewardedBoost& pickup) {
    pickup.OnTriggerEnter(*bus().gameObject().GetComponent<platform::BoxCollider>());
  }

  // Looks a controller up by garage index, whether or not that bus is the active one, so it can be
  // compared with bus(), the one in use.
  platform::CarController& BusAt(int index) const {
    return *buses[static_cast<std::size_t>(index)]->GetComponent<platform::CarController>();
  }
};

// Two pickups are each entered twice. One firing adds 20, so 2 x 20 = 40; if the repeated entries
// counted, the gain would be 80 and four videos would be logged.
TEST_F(BoostsTest, TwoSpeedBoostsOnOneBusAddForty) {
  StartDriving();
  const float before = bus().maxspeed;
  bus().StartEngine();
  manager->GetControlsBack();

  for (int pickup = 0; pickup < 2; ++pickup) {
    RewardedBoost& boost = Pickup(BoostType::VehicleSpeed);
    DriveInto(boost);
    EXPECT_FALSE(boost.gameObject().activeSelf());  // fires once and goes
    DriveInto(boost);
  }

  EXPECT_FLOAT_EQ(bus().maxspeed, before + 40.0f);
  EXPECT_EQ(ads.Count("RewardedVideo", "DayScene_Boost_VehicleSpeed"), 2);
  // A boost must not leave the bus held: within 0.6 s of game time control, the driving controls
  // and fuel use are all back.
  RunGameTime(0.6f);
  EXPECT_TRUE(bus().canControl);
  EXPECT_TRUE(Active(manager->drivingControls));
  EXPECT_TRUE(Refueling::ConsumingFuel);
}

TEST_F(BoostsTest, FullTankBoostFillsTheTankAndOffersTheEngineStart) {
  StartDriving();
  bus().StartEngine();
  manager->GetControlsBack();
  // The tank is lowered to 20 first, so the later comparison with the full amount proves a refill.
  refueling->SetRemainingFuelAmount(20);

  DriveInto(Pickup(BoostType::VehicleHealth));

  // The refill also stops the running engine, so the player has to use the engine-start button
  // again before driving on.
  EXPECT_EQ(refueling->RemainingFuelAmount(), refueling->fuelAmount);
  EXPECT_FALSE(bus().engineRunning());
  EXPECT_TRUE(Active(manager->engineStartBtn));
  EXPECT_EQ(ads.Count("RewardedVideo", "DayScene_Boost_VehicleHealth"), 1);
}

TEST_F(BoostsTest, VehicleChangeMovesTheSessionToAnotherBus) {
  StartDriving(2);
  bus().StartEngine();
  manager->GetControlsBack();
  refueling->SetRemainingFuelAmount(90);
  const glm::vec3 where = bus().transform().position();

  // Collects the bus chosen by every one of the twelve changes, so the check on bus 2, the one the
  // session began with, covers them all and not just the last.
  std::set<int> changedTo;
  for (int change = 0; change < 12; ++change) {
    DriveInto(Pickup(BoostType::VehicleChange));
    changedTo.insert(manager->vehicleNo);
    engine.Step(kFrame);
  }

  EXPECT_FALSE(changedTo.contains(2));
  const int now = manager->vehicleNo;
  EXPECT_EQ(&bus(), &BusAt(now));
  EXPECT_TRUE(buses[static_cast<std::size_t>(now)]->activeSelf());
  EXPECT_FALSE(buses[2]->activeSelf());
  // Measured against the place before the first change, so small offsets from twelve swaps may not
  // add up to more than half a unit. Camera target and driver must have moved to the new bus as
  // well.
  EXPECT_NEAR(glm::distance(bus().transform().position(), where), 0.0f, 0.5f);
  EXPECT_EQ(manager->vehicleCamera->target.Get(), &bus());
  EXPECT_TRUE(driver->transform().IsChildOf(bus().transform()));
  EXPECT_TRUE(GameConstants::GameVehicleChange);
  EXPECT_TRUE(bus().engineRunning());
  EXPECT_TRUE(Refueling::ConsumingFuel);
  EXPECT_EQ(refueling->RemainingFuelAmount(), 90);  // the tank is the scene's
}

TEST_F(BoostsTest, WithoutAVideoThePickupIsGoneOrHandsTheBusBackAfterASecond) {
  // Availability matters at two moments. Here it is missing when the pickup's Start runs, and the
  // pickup removes itself.
  ads.rewardedVideosAvailable = false;
  StartDriving();
  EXPECT_FALSE(Pickup(BoostType::VehicleSpeed).gameObject().activeSelf());

  // Here a video exists at Start but is gone when the bus arrives, so the pickup stays and the
  // trigger has to handle the refusal.
  ads.rewardedVideosAvailable = true;
  RewardedBoost& pickup = Pickup(BoostType::VehicleSpeed);
  ads.rewardedVideosAvailable = false;
  bus().StartEngine();
  manager->GetControlsBack();
  DriveInto(pickup);

  EXPECT_EQ(ads.Count("LongToast", "Sorry,No Video Available"), 1);
  EXPECT_FALSE(bus().canControl);
  EXPECT_FLOAT_EQ(busBody().drag, 5.0f);
  // 0.9 s and then 0.15 s more make 1.05 s, which brackets the one second after which the bus is
  // handed back.
  RunGameTime(0.9f);
  EXPECT_FALSE(bus().canControl);
  RunGameTime(0.15f);
  EXPECT_TRUE(bus().canControl);
  EXPECT_EQ(ads.Count("RewardedVideo"), 0);
}

TEST_F(BoostsTest, RespawnPutsTheBusBackAndLocksTheButtonForASecond) {
  StartDriving();
  platform::GameObject* buttonObject = platform::GameObject::Create("Respawn");
  auto* button = buttonObject->AddComponent<platform::Button>();
  manager->respawnButton = button;
  manager->respawnPosition->SetPosition({40.0f, 0.0f, -30.0f});
  bus().StartEngine();
  manager->GetControlsBack();

  manager->Respawnvehicle();

  EXPECT_NEAR(glm::distance(bus().transform().position(), glm::vec3(40.0f, 0.0f, -30.0f)), 0.0f,
              0.01f);
  EXPECT_FALSE(button->interactable);
  EXPECT_FALSE(bus().canControl);
  // The respawn holds the bus with drag 10, stronger than the 5 used when a boost has no video.
  EXPECT_FLOAT_EQ(busBody().drag, 10.0f);
  EXPECT_EQ(ads.Count("Interstitial", "DayScene_Respawn"), 1);
  // Checked at 0.95 s and at 1.05 s, so the button lock and the hold on the bus must both end
  // around one second.
  RunGameTime(0.95f);
  EXPECT_FALSE(button->interactable);
  RunGameTime(0.1f);
  EXPECT_TRUE(button->interactable);
  EXPECT_TRUE(bus().canControl);
  // The release after a respawn leaves a drag of 0.015, not the 0 that GetControlsBack leaves.
  EXPECT_FLOAT_EQ(busBody().drag, 0.015f);
}

}  // namespace
}  // namespace busline
