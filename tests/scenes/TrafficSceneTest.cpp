// The open world as the player meets it after a first ride: cars and walkers out and moving all
// round the bus while it drives, and none of them knocked down.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/vehicle/CarController.h"
#include "rides/Player.h"
#include "scenes/DrivingSceneFixture.h"
#include "state/PlayerPrefsHandler.h"
#include "traffic/Movement.h"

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
}

}  // namespace
}  // namespace busline::scenetest
