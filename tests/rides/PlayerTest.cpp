// The bus's trigger handling at fuel bays and passenger points, in the open world and in the
// career scene, with the bus put into the volumes on real physics.
#include <gtest/gtest.h>

#include <string>

#include "rides/RideScene.h"
#include "session/CareerModeTimer.h"
#include "session/Manager.h"

namespace busline::ridestest {
namespace {

constexpr glm::vec3 kBay{0.0f, 0.0f, 40.0f};

class PlayerTest : public RideScene {
 protected:
  explicit PlayerTest(std::string sceneName = "DayScene") : RideScene(std::move(sceneName)) {
    PlaceBus({0.0f, 0.0f, 0.0f});
    engine.RunFor(3 * kFrame);
  }

  // Moves the bus into (or out of) a volume and lets the physics report it.
  void MoveBusTo(glm::vec3 position) {
    PlaceBus(position);
    engine.RunFor(5 * kFrame);
  }
};

TEST_F(PlayerTest, AFuelBayOpensTheRefuelOfferOncePerVisit) {
  platform::GameObject* bay = MakeFuelBay(kBay);
  bay->SetActive(true);
  // The body and the door and seat triggers of the bus all enter the bay: one offer.
  MoveBusTo(kBay + glm::vec3(0.0f, 0.0f, -3.0f));
  EXPECT_TRUE(fuelRefillPanel->activeSelf());
  EXPECT_TRUE(bus.player->fuelTrigger);
  EXPECT_FALSE(bus.car->canControl);
  EXPECT_LT(glm::distance(bus.root->transform().position(), kBay), 0.05f);
  EXPECT_FALSE(Refueling::ConsumingFuel);
  // Closed and driven about inside the bay, it does not come again, even when the door trigger
  // of the bus leaves the bay and comes back while the body stays in.
  fuelRefillPanel->SetActive(false);
  MoveBusTo(kBay + glm::vec3(0.0f, 0.0f, 3.0f));
  MoveBusTo(kBay + glm::vec3(0.0f, 0.0f, -2.0f));
  EXPECT_FALSE(fuelRefillPanel->activeSelf());
  EXPECT_TRUE(bus.player->fuelTrigger);
  // Once the bus has left, the next visit offers it again.
  MoveBusTo(kBay + glm::vec3(0.0f, 0.0f, -40.0f));
  EXPECT_FALSE(bus.player->fuelTrigger);
  MoveBusTo(kBay);
  EXPECT_TRUE(fuelRefillPanel->activeSelf());
}

struct BayCase {
  std::string name;
  std::string scene;
  bool fuelBay;  // else a passenger point
  bool countdownStops;
};

class CountdownTest : public PlayerTest, public ::testing::WithParamInterface<BayCase> {
 protected:
  CountdownTest() : PlayerTest(GetParam().scene) {
    platform::GameObject* clockObject = platform::GameObject::Create("CareerClock");
    clockObject->SetActive(false);
    clock = clockObject->AddComponent<CareerModeTimer>();
    clock->timeToCompleteLevel.assign(10, 120.0f);
    clockObject->SetActive(true);
    engine.Step(kFrame);
    CareerModeTimer::timer = true;
    clock->TimerCoroutine = clock->StartRoutine(clock->StartTimer());
  }

  CareerModeTimer* clock = nullptr;
};

TEST_P(CountdownTest, OnlyTheCareerCountdownStopsInABay) {
  const BayCase& bay = GetParam();
  if (bay.fuelBay) {
    MakeFuelBay(kBay)->SetActive(true);
  } else {
    Passenger rider = MakePassenger("Rider");
    PassengersPosition* point = MakePoint("Point", kBay, GameScenario::Pick,
                                          {DoorOfBusAt(kBay) + glm::vec3(6, 0, 0)}, {rider});
    point->gameObject().SetActive(true);
  }
  engine.RunFor(2.0f);
  const float before = clock->totalTime;
  ASSERT_LT(before, 120.0f) << "the countdown does not run";
  MoveBusTo(kBay);
  ASSERT_FALSE(bus.car->canControl) << "the bus did not stop in the bay";
  const float atEntry = clock->totalTime;
  engine.RunFor(3.0f);
  EXPECT_EQ(CareerModeTimer::timer, !bay.countdownStops);
  if (bay.countdownStops) {
    EXPECT_EQ(clock->totalTime, atEntry);
  } else {
    EXPECT_LT(clock->totalTime, atEntry - 2.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bays, CountdownTest,
    ::testing::Values(BayCase{"CareerFuelBay", "CareerDayScene", true, true},
                      BayCase{"CareerPassengerPoint", "CareerDayScene", false, true},
                      BayCase{"OpenWorldFuelBay", "DayScene", true, false},
                      BayCase{"OpenWorldPassengerPoint", "DayScene", false, false}),
    [](const auto& test) { return test.param.name; });

class CareerPlayerTest : public PlayerTest {
 protected:
  CareerPlayerTest() : PlayerTest("CareerDayScene") {}
};

TEST_F(CareerPlayerTest, BoardingCompletesTheTaskInsteadOfHandingTheBusBack) {
  Passenger rider = MakePassenger("Rider");
  PassengersPosition* point = MakePoint("Point", kBay, GameScenario::Pick,
                                        {DoorOfBusAt(kBay) + glm::vec3(2, 0, 0)}, {rider});
  point->gameObject().SetActive(true);
  MoveBusTo(kBay);
  const int tasksBefore = manager->rideCycle.taskNo;
  ASSERT_TRUE(RunUntil([&] { return !rider.object->activeSelf(); }, 5.0f));
  EXPECT_EQ(manager->rideCycle.taskNo, tasksBefore + 1);
  EXPECT_TRUE(bus.car->canControl);
  // The task panel's handling gives the rest back later; the bus still stands in the bay.
  EXPECT_EQ(bus.body->drag, Player::kBayDrag);
  EXPECT_FALSE(drivingControls->activeSelf());
  EXPECT_FALSE(Refueling::ConsumingFuel);
  EXPECT_EQ(ads.Count("Interstitial", "CareerDayScene_OnRidePick"), 0);
  engine.RunFor(2.2f);
  EXPECT_TRUE(taskCompletePanel->activeSelf());
}

}  // namespace
}  // namespace busline::ridestest
