// The open world as the player meets it after a first ride: cars and walkers out and moving all
// round the bus while it drives, and none of them knocked down; and the town's traffic, all of it
// out at once, still moving after ten minutes, no two cars locked against each other.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "rides/Player.h"
#include "scenes/DrivingSceneFixture.h"
#include "session/Manager.h"
#include "state/PlayerPrefsHandler.h"
#include "support/GameFixture.h"
#include "town/TownLayout.h"
#include "town/TrafficBuilder.h"
#include "traffic/Movement.h"
#include "traffic/StopAI.h"

namespace busline::scenetest {
namespace {

class TrafficSceneTest : public DrivingSceneFixture {
 protected:
  // Out, and further along than `before` had them.
  static int Moving(const std::vector<platform::Ref<Movement>>& movers,
                    const std::map<const Movement*, glm::vec3>& before, glm::vec3 bus) {
    constexpr float kAround = 150.0f;
    int moving = 0;
    for (const platform::Ref<Movement>& mover : movers) {
      if (!mover || !mover->gameObject().activeInHierarchy()) {
        continue;
      }
      const glm::vec3 now = mover->transform().position();
      const auto was = before.find(mover.Get());
      if (was != before.end() && glm::distance(was->second, now) > 0.5f &&
          glm::distance(now, bus) < kAround) {
        ++moving;
      }
    }
    return moving;
  }

  static std::map<const Movement*, glm::vec3> Where(
      const std::vector<platform::Ref<Movement>>& movers) {
    std::map<const Movement*, glm::vec3> where;
    for (const platform::Ref<Movement>& mover : movers) {
      if (mover && mover->gameObject().activeInHierarchy()) {
        where[mover.Get()] = mover->transform().position();
      }
    }
    return where;
  }
};

TEST_F(TrafficSceneTest, TheOpenWorldHasCarsAndWalkersMovingAroundTheDrivingBus) {
  platform::PlayerPrefs::SetInt(PlayerPrefsHandler::CompletedRides, 1);
  platform::PlayerPrefs::SetInt(PlayerPrefsHandler::FirstFiveRidesCount, 5);
  platform::PlayerPrefs::SetInt(PlayerPrefsHandler::money, 500);
  Enter("DayScene");
  Autopilot& autopilot = Engage();
  ASSERT_TRUE(RunUntil(
      [] { return Player::Instance && Player::Instance->vehicleController->speed() > 15.0f; },
      60.0f))
      << "the bus turns round at its start point first";
  const auto cars = Where(autopilot.cars);
  const auto walkers = Where(autopilot.walkers);
  engine.RunFor(1.0f);
  const glm::vec3 bus = Player::Instance->transform().position();
  EXPECT_GE(Moving(autopilot.cars, cars, bus), 15);
  EXPECT_GE(Moving(autopilot.walkers, walkers, bus), 30);
  EXPECT_EQ(Stored(PlayerPrefsHandler::money), 500) << "a walker was knocked down";

  // The crash notice of the HUD shows at a hit, says what was hit, and goes by itself.
  Manager::Instance->RemoveCrashCash();
  EXPECT_EQ(Stored(PlayerPrefsHandler::money), 480);
  ASSERT_TRUE(Manager::Instance->crashToast);
  EXPECT_TRUE(Manager::Instance->crashToast->activeSelf());
  EXPECT_EQ(Manager::Instance->crashToast->GetComponentInChildren<platform::Text>()->text,
            "You hit a pedestrian: -20 coins");
  engine.RunFor(3.0f);
  EXPECT_FALSE(Manager::Instance->crashToast->activeSelf());
}

class TownTrafficTest : public testsupport::GameFixture {
 protected:
  TownTrafficTest() {
    engine.EmplaceModule<platform::PhysicsWorld>();
    TrafficBuilder::DefineLayers();
  }

  // Every mover of `zone` out on its path at its start, as the bus's arrival sends them; its
  // cars.
  static std::vector<Movement*> SendOut(const SetAIPath& zone) {
    std::vector<Movement*> cars;
    for (std::size_t i = 0; i < zone.aIPlayers.size(); ++i) {
      Movement& mover = *zone.aIPlayers[i];
      mover.wayPoint = zone.waypoints[i];
      mover.transform().SetPositionAndRotation(zone.spawnPoints[i]->position(),
                                               zone.spawnPoints[i]->rotation());
      mover.currentPoint = 0;
      mover.gameObject().SetActive(true);
      if (mover.gameObject().CompareTag("TrafficCar")) {
        cars.push_back(&mover);
      }
    }
    return cars;
  }
};

TEST_F(TownTrafficTest, TheTownsTrafficKeepsMovingForTenMinutesWithoutTwoCarsLocked) {
  // Coarse frames: five fixed steps each, so that ten minutes cost seconds.
  constexpr float kCoarseFrame = 0.1f;
  constexpr float kSample = 1.0f;
  constexpr float kMinute = 60.0f;
  // A car makes well over this in a minute at 7–9 m/s even when it waits for walkers now and
  // then; one held for good by another makes nothing.
  constexpr float kLeastPerMinute = 150.0f;
  std::string error;
  const std::optional<TownLayout> town = TownLayout::Load(TownLayout::DefaultFile(), error);
  ASSERT_TRUE(town) << error;
  const TrafficBuilder::Traffic traffic =
      TrafficBuilder::Build(platform::SceneManager::GetActiveScene(), *town, TrafficDensity{});
  // One zone of nine blocks, the most traffic the bus ever has around it: its loops and
  // crossings are those of every other zone.
  const std::vector<Movement*> cars = SendOut(*traffic.zones.front());
  ASSERT_GE(cars.size(), 20u);
  engine.Step(kFrame);
  std::vector<glm::vec3> last;
  for (const Movement* car : cars) {
    last.push_back(car->transform().position());
  }
  int waits = 0;
  for (int minute = 0; minute < 10; ++minute) {
    SCOPED_TRACE("minute " + std::to_string(minute + 1));
    std::vector<float> travelled(cars.size(), 0.0f);
    for (float t = 0.0f; t < kMinute; t += kSample) {
      for (float frame = 0.0f; frame < kSample; frame += kCoarseFrame) {
        engine.Step(kCoarseFrame);
      }
      for (std::size_t i = 0; i < cars.size(); ++i) {
        const glm::vec3 now = cars[i]->transform().position();
        travelled[i] += glm::distance(now, last[i]);
        last[i] = now;
        waits += cars[i]->enabled() ? 0 : 1;
      }
    }
    for (std::size_t i = 0; i < cars.size(); ++i) {
      EXPECT_GT(travelled[i], kLeastPerMinute) << cars[i]->gameObject().name;
    }
  }
  EXPECT_GT(waits, 0) << "no car ever waited for a walker on a crossing";
}

}  // namespace
}  // namespace busline::scenetest
