// What the garage's upgrades do on the road: two buses of the same record built side by side by
// the scenes' bus builder on one flat road with real Bullet, one stock and one with every step
// bought, driven with the same pedals.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/vehicle/BusScene.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DrivingControls.h"
#include "state/BusCatalog.h"
#include "state/BusUpgrades.h"
#include "state/PlayerPrefsHandler.h"
#include "support/GameFixture.h"
#include "town/BusBuilder.h"

namespace busline {
namespace {

constexpr float kBrakeFrom = 45.0f;  // km/h
constexpr float kLaneApart = 30.0f;  // metres

// One bus's progress through the test. `brakedAt` is empty until braking begins and
// `stoppingDistance` is negative until the bus has stood still; BrakeTest and the test's loop both
// steer by these two.
struct Drive {
  platform::CarController* car = nullptr;
  std::optional<glm::vec3> brakedAt;
  float stoppingDistance = -1.0f;
  float topSpeed = 0.0f;
};

class BusUpgradeEffectTest : public testsupport::GameFixture {
 protected:
  // A constructor cannot use ASSERT, so a failed load only leaves `catalog` empty; a test that
  // builds buses must check it first.
  BusUpgradeEffectTest() {
    engine.EmplaceModule<platform::PhysicsWorld>();
    platform::vehicletest::MakeRoad();
    std::string error;
    catalog = BusCatalog::Load(BusCatalog::DefaultFile(), error);
  }

  // The city bus with `steps` of every upgrade bought, standing in its lane.
  Drive Build(int steps, float x) {
    // Both buses are built as index 0 and so share the same four saved counters. The second call
    // overwrites the first one's, and the comparison rests on each bus keeping the steps it was
    // built with.
    for (const std::string& key :
         {PlayerPrefsHandler::SpeedCounter, PlayerPrefsHandler::BrakeCounter,
          PlayerPrefsHandler::GripCounter, PlayerPrefsHandler::HandlingCounter}) {
      platform::PlayerPrefs::SetInt(PlayerPrefsHandler::Indexed(key, 0), steps);
    }
    // The buses differ in x alone, so they run side by side over the same stretch.
    platform::GameObject* bus = BusBuilder::Build(engine.activeScene(), 0, catalog->buses[0],
                                                  {{x, 0.0f, -400.0f}, 0.0f}, {});
    bus->SetActive(true);
    Drive run;
    run.car = bus->GetComponent<platform::CarController>();
    run.car->StartEngine();
    return run;
  }

  // Full throttle up to kBrakeFrom, then full brake to a standstill.
  static void BrakeTest(Drive& run) {
    // Called once per frame before the engine steps, so the pedals set here act in that step.
    platform::DrivingControls& pedals = *run.car->controls;
    // Set once, in the first frame at or above the speed; the same call then goes on to brake.
    if (!run.brakedAt && run.car->speed() >= kBrakeFrom) {
      run.brakedAt = run.car->transform().position();
    }
    if (!run.brakedAt) {
      pedals.SetThrottle(1.0f);
      return;
    }
    pedals.SetThrottle(0.0f);
    pedals.SetBrake(1.0f);
    // Below 0.5 counts as standing. The negative start value lets only the first stop be measured.
    if (run.stoppingDistance < 0.0f && run.car->speed() < 0.5f) {
      run.stoppingDistance = glm::distance(run.car->transform().position(), *run.brakedAt);
      pedals.SetBrake(0.0f);
    }
  }

  std::optional<BusCatalog> catalog;
};

TEST_F(BusUpgradeEffectTest, AFullyUpgradedBusIsFasterAndStopsShorterThanTheStockOne) {
  ASSERT_TRUE(catalog);
  Drive stock = Build(0, -kLaneApart / 2);
  Drive upgraded = Build(BusUpgrades::kMaxSteps, kLaneApart / 2);
  engine.RunFor(1.0f, kFrame);  // settled on their wheels

  // Goes on until both have stopped, for at most 2400 frames or 40 seconds. A bus that never stops
  // keeps its -1 and fails the assertions after the loop.
  for (int frame = 0;
       frame < 60 * 40 && (stock.stoppingDistance < 0.0f || upgraded.stoppingDistance < 0.0f);
       ++frame) {
    BrakeTest(stock);
    BrakeTest(upgraded);
    engine.Step(kFrame);
  }
  ASSERT_GT(stock.stoppingDistance, 0.0f);
  ASSERT_GT(upgraded.stoppingDistance, 0.0f);
  // At least a fifth shorter: if the stock bus needs 20 m, the upgraded one must stop within 16.
  EXPECT_LT(upgraded.stoppingDistance, 0.8f * stock.stoppingDistance)
      << "from " << kBrakeFrom << " km/h: " << upgraded.stoppingDistance << " m against "
      << stock.stoppingDistance << " m";

  // The second part starts from where the braking left both buses, now with the throttle held.
  for (Drive* run : {&stock, &upgraded}) {
    run->car->controls->Release();
    run->car->controls->SetThrottle(1.0f);
  }
  // 45 seconds of full throttle. The highest speed is kept, so a dip at the end does not count.
  for (int frame = 0; frame < 60 * 45; ++frame) {
    engine.Step(kFrame);
    stock.topSpeed = std::max(stock.topSpeed, stock.car->speed());
    upgraded.topSpeed = std::max(upgraded.topSpeed, upgraded.car->speed());
  }
  EXPECT_NEAR(stock.topSpeed, 60.0f, 2.0f) << "the record's top speed";
  EXPECT_GT(upgraded.topSpeed, stock.topSpeed + 10.0f);
  // A quarter on top of 60 is 75, with half a km/h allowed for the simulation.
  EXPECT_LE(upgraded.topSpeed, 75.5f) << "a quarter more at most";
  // Both kept straight in their lanes.
  EXPECT_NEAR(stock.car->transform().position().x, -kLaneApart / 2, 1.0f);
  // The lanes lie at x = -15 and 15, and a metre of drift is allowed.
  EXPECT_NEAR(upgraded.car->transform().position().x, kLaneApart / 2, 1.0f);
}

TEST_F(BusUpgradeEffectTest, EachStepAddsAndStoredStepsOutOfRangeAreBroughtIn) {
  // 170 is the brake force and 60 the top speed. Five steps take them to 255, half as much again,
  // and 75, a quarter more.
  const BusCatalog::Engine engineRecord{8000, 170, 60, 35, 8};
  const BusUpgrades::Driving stock = BusUpgrades::Apply(engineRecord, {});
  EXPECT_FLOAT_EQ(stock.maxspeed, 60.0f);
  EXPECT_FLOAT_EQ(stock.gripFactor, 1.0f);
  // Each count lies strictly between none and the full five, so values must fall between the two
  // ends.
  const BusUpgrades::Driving some = BusUpgrades::Apply(engineRecord, {2, 1, 3, 4});
  const BusUpgrades::Driving full = BusUpgrades::Apply(engineRecord, {5, 5, 5, 5});
  EXPECT_LT(stock.maxspeed, some.maxspeed);
  EXPECT_LT(some.maxspeed, full.maxspeed);
  EXPECT_FLOAT_EQ(full.maxspeed, 75.0f);
  EXPECT_FLOAT_EQ(full.brakeForce, 255.0f);
  EXPECT_GT(some.highSpeedSteerAngle, stock.highSpeedSteerAngle);
  EXPECT_GT(some.gripFactor, stock.gripFactor);

  // The key is the counter's name followed by the bus index, here 7. The stored 9 is read as 5 and
  // the stored -3 as 0.
  platform::PlayerPrefs::SetInt("SpeedCounter7", 9);
  platform::PlayerPrefs::SetInt("BrakeCounter7", -3);
  const BusUpgrades::Steps stored = BusUpgrades::Stored(7);
  EXPECT_EQ(stored.speed, 5);
  EXPECT_EQ(stored.brakes, 0);
}

}  // namespace
}  // namespace busline
