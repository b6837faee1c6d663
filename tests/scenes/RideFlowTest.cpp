// Whole rides and career levels on the built town, played by the autopilot on real physics and
// the real navigation mesh: what the player is paid, what is stored, which points are used and
// what the analytics see. Each flow is one test, as they are long.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/nav/LineRenderer.h"
#include "platform/vehicle/CarController.h"
#include "rides/Driver.h"
#include "rides/PassengerManager.h"
#include "rides/PassengersPosition.h"
#include "rides/Player.h"
#include "scenes/DrivingSceneFixture.h"
#include "session/CareerModeTimer.h"
#include "session/Refueling.h"
#include "state/BusCatalog.h"
#include "state/GameConstants.h"
#include "state/PlayerPrefsHandler.h"
#include "state/Tuning.h"
#include "town/TownLayout.h"
#include "world/GpsHandler.h"
#include "world/UpdateGPS.h"

namespace busline::scenetest {
namespace {

using Strings = std::vector<std::string>;

constexpr float kRideSeconds = 300.0f;  // game time the autopilot may take for one ride

const std::string& Money() {
  return PlayerPrefsHandler::money;
}

class RideFlowTest : public DrivingSceneFixture {
 protected:
  // Rising edges of a panel being shown, with what `look` saw at each.
  struct PanelWatch {
    bool shown = false;
    std::vector<int> seen;
    void Look(bool nowShown, const std::function<int()>& look) {
      if (nowShown && !shown) {
        seen.push_back(look());
      }
      shown = nowShown;
    }
  };

  static bool PanelShown(platform::Ref<platform::GameObject> Manager::*panel) {
    const Manager* manager = Manager::Instance.Get();
    return manager && (manager->*panel) && (manager->*panel)->activeInHierarchy();
  }

  static int Fuel() { return Manager::Instance->refueling->RemainingFuelAmount(); }

  bool HasEvent(const Strings& event) const {
    const auto events = Events();
    return std::find(events.begin(), events.end(), event) != events.end();
  }
};

TEST_F(RideFlowTest, CareerLevelZeroFromAFreshInstallWalksInAndPaysEachTaskAndTheLevel) {
  PanelWatch tasks;
  Autoplay([] { return false; });  // the level panel ends the flow
  Enter("CareerDayScene", 0);
  ASSERT_TRUE(Manager::Instance->gameDriver->activeSelf()) << "level index 0 starts on foot";
  ASSERT_EQ(Stored(Money()), 250);

  bool clockStarted = false;
  std::vector<float> clockAtPickup;  // the time left while the bus stands in the pickup
  const auto look = [&] {
    tasks.Look(PanelShown(&Manager::taskCompletePanel), [] { return Stored(Money()); });
    const Manager& manager = *Manager::Instance;
    clockStarted = clockStarted || CareerModeTimer::timer;
    if (clockStarted && manager.rideCycle.taskNo == 1 && !manager.vehicleController->canControl) {
      clockAtPickup.push_back(CareerModeTimer::Instance->totalTime);
    }
  };
  const bool ended =
      RunUntil([] { return PanelShown(&Manager::levelCompletePanel); }, kRideSeconds, look);
  ASSERT_TRUE(ended) << "the level was not completed";
  EXPECT_TRUE(Driver::Instance->triggerd) << "the driver walked to the seat";
  ASSERT_GT(clockAtPickup.size(), 60u) << "the passengers took their time boarding";
  EXPECT_EQ(clockAtPickup.front(), clockAtPickup.back()) << "the pickup point stopped the clock";
  // Task 0 (the walk-in) pays 250 + 75, task 1 (boarding) 250 + 100, the level's end 250 + 125.
  EXPECT_EQ(tasks.seen, (std::vector<int>{250 + 325, 250 + 325 + 350}));
  EXPECT_EQ(Stored(Money()), 250 + 325 + 350 + 375);
  EXPECT_EQ(Stored(PlayerPrefsHandler::CM_Levels), 1);
  EXPECT_EQ(GameConstants::SelectedLevel, 1);
  EXPECT_TRUE(HasEvent({"CareerDayScene", "_Level_1", "Start"}));
  EXPECT_TRUE(HasEvent({"CareerDayScene", "_Level_1", "Complete"}));
  EXPECT_EQ(ads.Count("Review"), 0) << "no rating prompt for the first level";
}

// Every bay the bus may be set onto: passenger points, fuel bays and start points.
std::vector<glm::vec3> BayPositions() {
  std::vector<glm::vec3> bays;
  const PassengerManager& dispatch = *PassengerManager::Instance;
  std::vector<platform::Ref<platform::GameObject>> points = dispatch.startFiveRides;
  for (const RidesChoice* side : {&dispatch.northSideRides, &dispatch.southSideRides}) {
    points.insert(points.end(), side->highFarePickupPoints.begin(),
                  side->highFarePickupPoints.end());
    points.insert(points.end(), side->lowFarePickupPoints.begin(), side->lowFarePickupPoints.end());
  }
  for (const auto& point : points) {
    bays.push_back(point->transform().position());
    bays.push_back(point->GetComponent<UpdateGPS>()->destinationpPoint->transform().position());
  }
  for (const auto& bay : Autopilot::Instance->fuelBays) {
    bays.push_back(bay->transform().position());
  }
  for (const auto& start : Manager::Instance->vehicleStartPosition) {
    bays.push_back(start->position());
  }
  return bays;
}

// Follows the bus frame by frame: any jump must land it on a bay, where the game sets it.
class JumpWatch {
 public:
  void Look() {
    const Player* bus = Player::Instance.Get();
    if (!bus || !bus->gameObject().activeInHierarchy()) {
      return;
    }
    const glm::vec3 now = bus->transform().position();
    if (bus == last.Get() && glm::distance(now, previous) > 2.0f) {
      const auto bays = BayPositions();
      const bool ontoBay = std::any_of(
          bays.begin(), bays.end(), [&](glm::vec3 bay) { return glm::distance(bay, now) < 0.05f; });
      EXPECT_TRUE(ontoBay) << "the bus jumped to " << now.x << ", " << now.z;
    }
    last = bus;
    previous = now;
  }

 private:
  platform::Ref<const Player> last;
  glm::vec3 previous{0.0f};
};

TEST_F(RideFlowTest, TheFirstSixOpenWorldRidesUseTheIntroductoryPointsThenTheBoard) {
  struct Ride {
    std::string point;
    int side;
    int money;
    int completedRides;
    int firstFiveRides;
    int fare;
  };
  std::vector<Ride> rides;
  std::string point;
  int side = -1;
  int loads = 0;
  bool routeChecked = false;
  JumpWatch jumps;
  platform::EventToken counting =
      engine.sceneLoaded().Subscribe([&](platform::Scene&) { ++loads; });
  Autoplay([&] {
    rides.push_back({point, side, Stored(Money()), Stored(PlayerPrefsHandler::CompletedRides),
                     Stored(PlayerPrefsHandler::FirstFiveRidesCount),
                     Manager::Instance->payments.rideReward});
    GameConstants::AllModesUnlock = true;  // as the menu sets it once a ride is completed
    return rides.size() < 6;
  });
  Enter("DayScene");
  EXPECT_TRUE(Manager::Instance->gameDriver->activeSelf()) << "the first ride starts on foot";

  // Held up by the town's traffic, the bus may run low and buy a tank on a later ride.
  int refillsInSixth = 0;
  std::size_t dispatchSeen = std::numeric_limits<std::size_t>::max();
  int lastFuel = -1;
  const Manager* lastManager = nullptr;
  const auto look = [&] {
    jumps.Look();
    if (Manager::Instance && Manager::Instance->refueling) {
      if (Manager::Instance.Get() == lastManager && Fuel() > lastFuel + 20 && rides.size() == 5) {
        ++refillsInSixth;
      }
      lastManager = Manager::Instance.Get();
      lastFuel = Fuel();
    }
    // A ride was just dispatched; the bus stands. The start shows again after a tank bought on
    // the way, far from where the ride was given out.
    if (Shown("DayScene/HUD/EngineStart") && dispatchSeen != rides.size()) {
      dispatchSeen = rides.size();
      point = PassengerManager::Instance->passengersPosition->gameObject().name;
      side = PassengerManager::Instance->GetNearPoint();
    }
    const Manager& manager = *Manager::Instance;
    if (!routeChecked && manager.vehicleController && manager.vehicleController->speed() > 20.0f) {
      routeChecked = true;
      // The GPS line runs on the navigation mesh from the bus to the goal; the minimap turns
      // with the bus.
      const auto& line = manager.gpsHandler->lineRenderer->positions();
      ASSERT_GE(line.size(), 2u);
      const glm::vec3 bus = manager.gpsHandler->From->position();
      const glm::vec3 goal = manager.gpsHandler->Target->position();
      EXPECT_LT(glm::distance(glm::vec2(line.front().x, line.front().z), glm::vec2(bus.x, bus.z)),
                3.0f);
      EXPECT_LT(glm::distance(glm::vec2(line.back().x, line.back().z), glm::vec2(goal.x, goal.z)),
                3.0f);
      // Looking straight down, the minimap camera's up is the bus's forward.
      const glm::vec3 up = manager.mapCamera->transform().up();
      const glm::vec3 ahead = manager.gpsHandler->From->forward();
      EXPECT_GT(glm::dot(glm::normalize(glm::vec2(up.x, up.z)),
                         glm::normalize(glm::vec2(ahead.x, ahead.z))),
                0.999f);
      EXPECT_FLOAT_EQ(manager.mapCamera->transform().position().y, 150.0f);
    }
  };
  ASSERT_TRUE(RunUntil([&] { return rides.size() == 6; }, 6 * kRideSeconds, look))
      << rides.size() << " rides completed";
  engine.sceneLoaded().Unsubscribe(counting);

  EXPECT_TRUE(routeChecked);
  EXPECT_EQ(loads, 6) << "one scene load per ride";
  EXPECT_TRUE(engine.missingScenes().empty());
  for (std::size_t i = 0; i < rides.size(); ++i) {
    SCOPED_TRACE(i);
    if (i < 5) {
      EXPECT_EQ(rides[i].point, "StartFive" + std::to_string(i));
      EXPECT_EQ(rides[i].money, 250 + 325 * static_cast<int>(i + 1)) << "each ride pays 250 + 75";
    }
    EXPECT_EQ(rides[i].completedRides, static_cast<int>(i + 1));
    EXPECT_EQ(rides[i].firstFiveRides, std::min(static_cast<int>(i + 1), 5));
    EXPECT_TRUE(HasEvent({"DayScene", "_Ride_" + std::to_string(i + 1), "Complete"}));
  }
  // The sixth ride is taken on the ride board: its fare plus the bonus, at a high-fare point of
  // the side whose station is nearer, as the top card (the autopilot's) is a woman's.
  EXPECT_EQ(rides[5].money,
            rides[4].money + rides[5].fare + 75 - refillsInSixth * Tuning::kRefillPrice);
  EXPECT_GE(rides[5].fare, 200);
  const std::string nearer = rides[5].side == 1 ? "SouthHigh" : "NorthHigh";
  EXPECT_EQ(rides[5].point.rfind(nearer, 0), 0u) << rides[5].point;
  EXPECT_LT(std::stoi(rides[5].point.substr(nearer.size())), 5);
  for (const auto& video : ads.Of("RewardedVideo")) {
    EXPECT_EQ(video.text.find("_Boost_"), std::string::npos)
        << "the autopilot took a boost: " << video.text;
  }
}

TEST_F(RideFlowTest, FreeModeGoesOnWithTheNextRideEvenBeforeTheModesAreUnlocked) {
  int rides = 0;
  int loads = 0;
  platform::EventToken counting =
      engine.sceneLoaded().Subscribe([&](platform::Scene&) { ++loads; });
  Autoplay([&] { return ++rides < 2; });
  Enter("FreeMode");
  ASSERT_FALSE(GameConstants::AllModesUnlock);
  ASSERT_TRUE(RunUntil([&] { return rides == 2; }, 2 * kRideSeconds));
  engine.sceneLoaded().Unsubscribe(counting);
  EXPECT_EQ(loads, 2);
  EXPECT_TRUE(SceneIs("FreeMode"));
  EXPECT_TRUE(engine.missingScenes().empty()) << "the menu was not asked for";
  EXPECT_EQ(ads.Count("Interstitial", "FreeMode_OnComplete"), 0);
}

TEST_F(RideFlowTest, FuelLeftAtTheEndOfARideCarriesOnAndARestartOrHomeFillsTheTank) {
  platform::PlayerPrefs::SetInt(PlayerPrefsHandler::CompletedRides, 3);
  int fuelAtPanel = -1;
  int rides = 0;
  Autoplay([&] {
    fuelAtPanel = Fuel();
    return ++rides < 2;
  });
  Enter("DayScene");
  ASSERT_EQ(Fuel(), 150);
  const auto nextScene = [&] {
    const Manager* before = Manager::Instance.Get();
    const bool loaded = RunUntil(
        [&] { return Manager::Instance && Manager::Instance.Get() != before; }, kRideSeconds);
    engine.Step(kFrame);  // its Start
    return loaded;
  };
  ASSERT_TRUE(nextScene()) << "the first ride did not end";
  EXPECT_LT(fuelAtPanel, 150);
  EXPECT_EQ(Fuel(), fuelAtPanel) << "in the next ride's scene";

  ASSERT_TRUE(platform::Button::Press("DayScene/HUD/Pause"));
  ASSERT_TRUE(platform::Button::Press("DayScene/Pause/Restart"));
  ASSERT_TRUE(nextScene());
  EXPECT_EQ(Fuel(), 150) << "after a restart";

  ASSERT_TRUE(platform::Button::Press("DayScene/HUD/Pause"));
  ASSERT_TRUE(platform::Button::Press("DayScene/Pause/Home"));
  ASSERT_TRUE(RunUntil([&] { return SceneIs("Main"); }, 10.0f));
  engine.Step(kFrame);
  EXPECT_TRUE(Shown("Main/mainMenu/Play")) << "home is the menu's first panel";
  EXPECT_TRUE(engine.missingScenes().empty());
  Enter("DayScene");
  EXPECT_EQ(Fuel(), 150) << "after going home";
}

TEST_F(RideFlowTest, AnEmptyTankStopsTheGameAndFailsTheRideOutOfFuel) {
  platform::PlayerPrefs::SetInt(PlayerPrefsHandler::CompletedRides, 3);
  Enter("DayScene");
  Autopilot& autopilot = Engage();
  autopilot.watchVideos = false;
  autopilot.refuelBelow = 0.0f;
  autopilot.restartAfterFailure = false;
  Manager::Instance->refueling->SetRemainingFuelAmount(2);

  ASSERT_TRUE(RunUntil([] { return Shown("DayScene/FuelEmpty/Fail"); }, 60.0f));
  EXPECT_EQ(Fuel(), 0);
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);
  const double frozenAt = platform::Time::preciseTime();
  engine.RunFor(0.1f, kFrame);
  EXPECT_EQ(platform::Time::preciseTime(), frozenAt) << "the game stands still behind the panel";

  ASSERT_TRUE(RunUntil([] { return PanelShown(&Manager::failedPanel); }, 5.0f));
  EXPECT_TRUE(HasEvent({"DayScene", "_Ride_3", "Fail", "OutOfFuel"})) << "during the fourth ride";
  EXPECT_EQ(ads.Count("Interstitial", "DayScene_OnFailed"), 1);

  ASSERT_TRUE(platform::Button::Press("DayScene/Failed/Home"));
  ASSERT_TRUE(RunUntil([&] { return SceneIs("Main"); }, 10.0f));
  EXPECT_EQ(ads.Count("Interstitial", "DayScene_LoadingMain"), 1);
  EXPECT_TRUE(engine.missingScenes().empty());
}

TEST_F(RideFlowTest, ALowTankIsRefilledForCoinsAtTheNearestFuelBay) {
  platform::PlayerPrefs::SetInt(PlayerPrefsHandler::CompletedRides, 3);
  platform::PlayerPrefs::SetInt(Money(), 2000);
  int rides = 0;
  Autoplay([&] { return ++rides < 1; });
  Enter("DayScene");
  Manager::Instance->refueling->SetRemainingFuelAmount(30);  // a fifth of the tank

  int moneyAtBay = -1;
  const auto look = [&] {
    if (moneyAtBay < 0 && Shown("DayScene/FuelRefill/RefillCoins")) {
      moneyAtBay = Stored(Money());
    }
  };
  ASSERT_TRUE(RunUntil([&] { return moneyAtBay >= 0 && Fuel() == 150; }, kRideSeconds, look))
      << "no refill at a bay";
  EXPECT_EQ(Stored(Money()), moneyAtBay - 1000);
  ASSERT_TRUE(RunUntil([&] { return rides == 1; }, kRideSeconds))
      << "the ride went on after the refill";
}

// Every bus of the garage, by its index.
std::vector<int> BusIndices() {
  std::string error;
  const std::optional<BusCatalog> catalog = BusCatalog::Load(BusCatalog::DefaultFile(), error);
  std::vector<int> indices;
  for (std::size_t i = 0; catalog && i < catalog->buses.size(); ++i) {
    indices.push_back(static_cast<int>(i));
  }
  return indices;
}

// How far `point` is from the nearest road or fuel lot of `town`.
float OffRoad(const TownLayout& town, glm::vec3 point) {
  if (town.OnDrivableGround(point)) {
    return 0.0f;
  }
  const TownLayout::Grid& grid = town.grid;
  const auto toRoad = [&](float along, int roads) {
    float nearest = std::numeric_limits<float>::max();
    for (int i = 0; i <= roads; ++i) {
      const float edge = static_cast<float>(i) * grid.pitch();
      nearest = std::min(nearest, std::max({edge - along, along - edge - grid.roadWidth, 0.0f}));
    }
    return nearest;
  };
  return std::min(toRoad(point.x, grid.blocksX), toRoad(point.z, grid.blocksZ));
}

class EveryBusTest : public RideFlowTest, public ::testing::WithParamInterface<int> {
 protected:
  void DriveRoundTheTown();
};

// Two open-world rides: round the town's corners to a pickup and a drop, and turned round in the
// street for the next ride. A long bus turns round slowly, in many short legs, and may use the
// verge at the town's edge to do it; on the move it keeps to the road.
void EveryBusTest::DriveRoundTheTown() {
  constexpr float kMovingKmh =
      10.0f;  // corners are taken at 12 km/h and more, turning round slower
  std::string error;
  const std::optional<TownLayout> town = TownLayout::Load(TownLayout::DefaultFile(), error);
  ASSERT_TRUE(town) << error;
  int rides = 0;
  Autoplay([&] { return ++rides < 2; });
  Enter("FreeMode", 0, GetParam());
  JumpWatch jumps;
  float turned = 0.0f;  // degrees, every turn of the bus added up
  float lowestUp = 1.0f;
  float offRoad = 0.0f;  // metres, the most the bus's middle was off the road on the move
  int frames = 0;
  std::optional<float> heading;
  const auto look = [&] {
    jumps.Look();
    const Player* bus = Player::Instance.Get();
    const platform::CarController* car = Manager::Instance->vehicleController.Get();
    if (!bus || !bus->gameObject().activeInHierarchy() || !car || car->speed() < 1.0f) {
      heading.reset();
      return;
    }
    ++frames;
    const platform::Transform& at = bus->transform();
    const float now = std::atan2(at.forward().x, at.forward().z);
    if (heading) {
      turned += glm::degrees(std::abs(std::remainder(now - *heading, glm::two_pi<float>())));
    }
    heading = now;
    lowestUp = std::min(lowestUp, at.up().y);
    if (car->speed() > kMovingKmh) {
      offRoad = std::max(offRoad, OffRoad(*town, at.position()));
    }
  };
  ASSERT_TRUE(RunUntil([&] { return rides == 2; }, 2 * kRideSeconds, look))
      << rides << " rides completed";
  EXPECT_GT(frames, 600) << "the bus was driven";
  EXPECT_GT(turned, 270.0f) << "corners were driven";
  EXPECT_GT(lowestUp, std::cos(glm::radians(10.0f))) << "the bus stays upright";
  EXPECT_LT(offRoad, 1.0f) << "rounding a corner, the middle of the bus crosses the kerb's corner";
}

TEST_P(EveryBusTest, TheAutopilotDrivesItRoundTheTownsCornersOnTheRoad) {
  DriveRoundTheTown();
}

// Faster, gripping and braking harder with every upgrade bought, it keeps to the road as well.
TEST_P(EveryBusTest, FullyUpgradedTheAutopilotStillDrivesItOnTheRoad) {
  for (const char* key : {"SpeedCounter", "HandlingCounter", "BrakeCounter", "GripCounter"}) {
    platform::PlayerPrefs::SetInt(PlayerPrefsHandler::Indexed(key, GetParam()), 5);
  }
  DriveRoundTheTown();
}

INSTANTIATE_TEST_SUITE_P(Garage, EveryBusTest, ::testing::ValuesIn(BusIndices()));

class CareerClockTest : public RideFlowTest {
 protected:
  // Career level index 3 starts with the bus; the clock starts with the engine.
  void StartLevel() {
    Enter("CareerDayScene", 3);
    ASSERT_TRUE(RunUntil([] { return Shown("CareerDayScene/HUD/EngineStart"); }, 5.0f));
    ASSERT_TRUE(platform::Button::Press("CareerDayScene/HUD/EngineStart"));
    fullTime = CareerModeTimer::Instance->timeToCompleteLevel[3];
    ASSERT_TRUE(RunUntil([] { return PanelShown(&Manager::reviveTimerPanel); }, fullTime + 3.0f));
  }
  float fullTime = 0.0f;
};

TEST_F(CareerClockTest, RunningOutOfTimeOffersTheReviveAndFailsSixSecondsLater) {
  const double started = platform::Time::preciseTime();
  StartLevel();
  EXPECT_NEAR(platform::Time::preciseTime() - started, fullTime, 1.5);
  EXPECT_EQ(CareerModeTimer::Instance->totalTimeText->text, "00:00");
  const double expired = platform::Time::preciseTime();
  ASSERT_TRUE(RunUntil([] { return PanelShown(&Manager::failedPanel); }, 8.0f));
  EXPECT_NEAR(platform::Time::preciseTime() - expired, 6.0, 0.1);
  EXPECT_FALSE(PanelShown(&Manager::reviveTimerPanel));
  EXPECT_TRUE(HasEvent({"CareerDayScene", "_Level_4", "Fail", "OutOfTime"}));
}

TEST_F(CareerClockTest, TheReviveVideoGivesTheFullTimeBack) {
  StartLevel();
  ASSERT_TRUE(platform::Button::Press("CareerDayScene/ReviveTimer/Revive"));
  EXPECT_EQ(ads.Count("RewardedVideo", "CareerDayScene_ReviveTimer"), 1);
  EXPECT_FALSE(PanelShown(&Manager::reviveTimerPanel));
  RunUntil([] { return false; }, 8.0f);
  EXPECT_FALSE(PanelShown(&Manager::failedPanel)) << "the pending failure was cancelled";
  EXPECT_NEAR(CareerModeTimer::Instance->totalTime, fullTime - 8.0f, 1.0f);
}

}  // namespace
}  // namespace busline::scenetest
