// The tank: the gauge and its warning, draining while driven, the empty tank, the fuel bay's
// refill panel, and the fuel carried from one ride to the next.
#include "session/Refueling.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/CarController.h"
#include "session/Manager.h"
#include "session/SessionFixture.h"
#include "state/GameConstants.h"
#include "state/SpawnManagerScriptableObject.h"

namespace busline {
namespace {

using testsupport::SessionSetup;
using Strings = std::vector<std::string>;

// Runs a 150-unit tank through simulated game time and checks what the player would see: gauge
// text, fill, warning, panels and the bus's controls. Tests first call StartDriving, then set the
// fuel level or place a fuel bay, and advance time in pieces that fall just short of or just past
// the 4-second tick. Refueling owns the fuel count, while Manager owns the panels and the coins,
// so the refill and failure tests check both. The static ConsumingFuel flag tells whether the
// drain is on.
constexpr float kTick = 4.0f;

class RefuelingTest : public testsupport::SessionFixture {
 protected:
  // An open-world ride under way: the bus stands at its start point and is handed over.
  void StartDriving(int money = 0) {
    // The controls are handed over only after Start has built the scene. Money is a parameter so
    // that the coin refill tests can set the balance before the ride begins.
    SessionSetup world;
    world.scene = "DayScene";
    world.completedRides = 3;
    world.money = money;
    Start(world);
    manager->GetControlsBack();
  }
  std::string Gauge() const { return refueling->fuelRemaing->text; }
  float Fill() const { return refueling->fuelImage->fillAmount(); }
  bool Warning() const { return refueling->outOfFuelText->activeSelf(); }
  // A fuel bay where the bus stands: its trigger is entered at the next physics step.
  void DriveIntoFuelBay() {
    // The bay takes the bus's own position and rotation, so no test has to steer into it. Call
    // this after StartDriving, which puts the bus in place.
    platform::GameObject* bay = platform::GameObject::Create("FuelBay");
    bay->tag = "Fuel";
    bay->transform().SetPositionAndRotation(bus().transform().position(),
                                            bus().transform().rotation());
    auto* volume = bay->AddComponent<platform::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {6.0f, 6.0f, 16.0f};
    engine.Step(kFrame);
    engine.Step(kFrame);
  }
};

TEST_F(RefuelingTest, FullTankDrainsOneUnitEveryFourSecondsOfDriving) {
  StartDriving();
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  EXPECT_EQ(Gauge(), "100");

  // The two waits bracket the tick: nothing is gone after 3.9 s, one unit after 4.1 s.
  RunGameTime(kTick - 0.1f);
  EXPECT_EQ(refueling->RemainingFuelAmount(), 150);
  RunGameTime(0.2f);

  EXPECT_EQ(refueling->RemainingFuelAmount(), 149);
  // The fill is units over capacity, 149 / 150 = 0.993, and the gauge shows that as a whole
  // percentage, 99.
  EXPECT_FLOAT_EQ(Fill(), 149.0f / 150.0f);
  EXPECT_EQ(Gauge(), "99");
}

TEST_F(RefuelingTest, PauseStopsTheDrainAtOnceAndResumeStartsItAfresh) {
  StartDriving();
  // Stops 0.1 s before the first unit would go. If resuming continued this tick instead of
  // starting a new one, the 3.9 s wait after the resume would already show 149.
  RunGameTime(kTick - 0.1f);

  refueling->PauseConsumeFuel();  // what a boost offer does
  EXPECT_FALSE(Refueling::ConsumingFuel);
  RunGameTime(2 * kTick);
  EXPECT_EQ(refueling->RemainingFuelAmount(), 150);

  refueling->ResumeConsumeFuel();
  RunGameTime(kTick - 0.1f);
  EXPECT_EQ(refueling->RemainingFuelAmount(), 150);
  RunGameTime(0.2f);
  EXPECT_EQ(refueling->RemainingFuelAmount(), 149);
}

TEST_F(RefuelingTest, WarningComesOnFromFortyFourUnitsDown) {
  StartDriving();
  // Two units above the warning level, so that the two ticks land on either side of the boundary:
  // 45 keeps it off, 44 turns it on.
  refueling->SetRemainingFuelAmount(46);

  RunGameTime(kTick + 0.1f);
  EXPECT_EQ(refueling->RemainingFuelAmount(), 45);
  EXPECT_FALSE(Warning());
  RunGameTime(kTick);
  EXPECT_EQ(refueling->RemainingFuelAmount(), 44);
  EXPECT_TRUE(Warning());

  refueling->Refuel();
  EXPECT_FALSE(Warning());  // a full tank warns of nothing
}

TEST_F(RefuelingTest, EmptyTankFreezesTheGameAndFailsWhenGivenUp) {
  StartDriving();
  // One unit left means a single tick empties the tank, without simulating the 600 s a full one
  // lasts.
  refueling->SetRemainingFuelAmount(1);

  RunGameTime(kTick + 0.1f);
  EXPECT_EQ(Gauge(), "0");
  EXPECT_TRUE(Active(refueling->fuelRevivePanel));
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);
  EXPECT_FALSE(bus().canControl);
  EXPECT_FLOAT_EQ(busBody().drag, 6.0f);
  EXPECT_FALSE(Refueling::ConsumingFuel);

  // Giving up swaps the revive panel for the manager's failed panel, and this is where the failure
  // event and its interstitial are expected.
  refueling->GameFailed();
  EXPECT_FALSE(Active(refueling->fuelRevivePanel));
  EXPECT_TRUE(Active(manager->failedPanel));
  // During the fourth ride: three rides are complete.
  EXPECT_EQ(Events().back(), (Strings{"DayScene", "_Ride_3", "Fail", "OutOfFuel"}));
  EXPECT_EQ(ads.Count("Interstitial", "DayScene_OnFailed"), 1);
}

TEST_F(RefuelingTest, EmptyTankVideoFillsTheTankAndOffersTheEngineStart) {
  StartDriving();
  refueling->SetRemainingFuelAmount(1);
  RunGameTime(kTick + 0.1f);

  refueling->RewardedForRefuel("DayScene_Refuel");

  EXPECT_EQ(refueling->RemainingFuelAmount(), 150);
  EXPECT_EQ(Gauge(), "100");
  EXPECT_FALSE(Active(refueling->fuelRevivePanel));
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  EXPECT_TRUE(Active(manager->engineStartBtn));
  EXPECT_FALSE(bus().engineRunning());
  // The drain resumes with the refill itself: a unit goes after one tick although the test never
  // presses the engine start.
  RunGameTime(kTick + 0.1f);
  EXPECT_EQ(refueling->RemainingFuelAmount(), 149);  // draining again
}

TEST_F(RefuelingTest, DrivingOnFromAFuelBayLeavesOneConsumptionRunning) {
  StartDriving();
  RunGameTime(1.0f);
  DriveIntoFuelBay();
  ASSERT_TRUE(Active(manager->fuelRefillPanel));
  EXPECT_FALSE(Refueling::ConsumingFuel);
  EXPECT_FALSE(bus().canControl);

  // The interrupted tick began at the start of the ride and would end about 2 s after the cancel.
  // If it survived beside the new one, the 12.1 s below would cost six units instead of three.
  RunGameTime(1.0f);  // within the tick that was waiting
  manager->CancelFuelRefill();
  EXPECT_FALSE(Active(manager->fuelRefillPanel));
  EXPECT_TRUE(bus().canControl);
  EXPECT_FLOAT_EQ(busBody().drag, 0.015f);

  RunGameTime(3.0f * kTick + 0.1f);
  EXPECT_EQ(refueling->RemainingFuelAmount(), 150 - 3);
}

struct CoinRefill {
  int money;
  int moneyAfter;
  bool refilled;
};

class RefuelOnCoinsTest : public RefuelingTest, public ::testing::WithParamInterface<CoinRefill> {};

TEST_P(RefuelOnCoinsTest, RefillCostsAThousandCoinsOrOffersTheCoinsVideo) {
  const CoinRefill& c = GetParam();
  StartDriving(c.money);
  // Below the warning level and far from full, so a refill to 150 and an untouched tank cannot be
  // confused.
  refueling->SetRemainingFuelAmount(40);
  DriveIntoFuelBay();

  manager->RefuelOnCoins();

  EXPECT_EQ(Money(), c.moneyAfter);
  EXPECT_EQ(refueling->RemainingFuelAmount(), c.refilled ? 150 : 40);
  EXPECT_EQ(Active(manager->fuelRefillPanel), !c.refilled);
  EXPECT_EQ(Active(manager->watchVideoPanel), !c.refilled);
  EXPECT_EQ(Active(manager->engineStartBtn), c.refilled);
  EXPECT_EQ(Shown(manager->currency), std::to_string(c.moneyAfter));
}

// The price is met exactly and missed by one coin: 1000 leaves 0 and fills the tank, 999 stays
// whole and brings up the video panel over the open refill panel.
INSTANTIATE_TEST_SUITE_P(Coins, RefuelOnCoinsTest,
                         ::testing::Values(CoinRefill{1000, 0, true}, CoinRefill{999, 999, false}));

TEST_F(RefuelingTest, VideoRefillAtAFuelBayClosesThePanel) {
  StartDriving();
  refueling->SetRemainingFuelAmount(40);
  DriveIntoFuelBay();

  refueling->RefillingOnRewardedAd("DayScene_FuelVideo");

  EXPECT_EQ(refueling->RemainingFuelAmount(), 150);
  EXPECT_FALSE(Active(manager->fuelRefillPanel));
  EXPECT_TRUE(bus().canControl);
}

// One way of leaving a finished ride, as a pointer to a Manager method, and the fuel expected in
// the scene that follows.
struct CarriedFuel {
  void (Manager::*leave)();
  int fuelAfter;
};

class CarriedFuelTest : public RefuelingTest, public ::testing::WithParamInterface<CarriedFuel> {};

TEST_P(CarriedFuelTest, NextRideCarriesTheFuelWhileARestartStartsFull) {
  // Both ways out reload this scene, so it has to be registered. With the modes still locked,
  // NextRide would go to the menu instead.
  RegisterSessionScene("DayScene");
  GameConstants::AllModesUnlock = true;
  StartDriving();
  refueling->SetRemainingFuelAmount(100);
  manager->LevelSuccess();
  RunGameTime(2.2f);

  (manager.Get()->*GetParam().leave)();
  RunGameTime(3.2f);

  ASSERT_TRUE(refueling);  // the reloaded scene's tank
  EXPECT_EQ(refueling->RemainingFuelAmount(), GetParam().fuelAfter);
}

// Both rows leave with 100 units: the next ride keeps them, a restart goes back to 150.
INSTANTIATE_TEST_SUITE_P(Leaving, CarriedFuelTest,
                         ::testing::Values(CarriedFuel{&Manager::NextRide, 100},
                                           CarriedFuel{&Manager::RestartGame, 150}));

}  // namespace
}  // namespace busline
