// The player's controls in the built town: the driver walks and the bus drives under the keys
// once the session hands them over, and the autopilot plays undisturbed by a player's keys.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/character/PlayerWalkInput.h"
#include "platform/core/Input.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/PlayerDrivingInput.h"
#include "rides/Driver.h"
#include "rides/Player.h"
#include "scenes/DrivingSceneFixture.h"

namespace busline::scenetest {
namespace {

using PlayerControlsTest = DrivingSceneFixture;

platform::DrivingControls& BusControls() {
  return *Player::Instance->vehicleController->controls;
}

TEST_F(PlayerControlsTest, TheWalkingKeysMoveTheDriverOnFootInTheOpenWorld) {
  Enter("DayScene");
  ASSERT_TRUE(Driver::Instance && Driver::Instance->isActiveAndEnabled())
      << "the open world starts on foot";
  const glm::vec3 start = Driver::Instance->transform().position();
  platform::Input::SetKey(platform::KeyCode::W, true);
  engine.RunFor(1.0f, kFrame);
  platform::Input::SetKey(platform::KeyCode::W, false);
  EXPECT_GT(glm::distance(Driver::Instance->transform().position(), start), 0.5f);
}

TEST_F(PlayerControlsTest, TheBusTakesTheKeysOnceTheAutopilotHandsItBack) {
  Enter("DayScene");
  Autopilot& autopilot = Engage();
  auto* walking = Driver::Instance->gameObject().GetComponent<platform::PlayerWalkInput>();
  ASSERT_TRUE(walking);
  EXPECT_FALSE(walking->enabled()) << "the autopilot plays alone";
  ASSERT_TRUE(RunUntil(BusHandedOver, 120.0f)) << "the bus was never handed to the driver";
  autopilot.SetEnabled(false);
  EXPECT_TRUE(
      Player::Instance->gameObject().GetComponent<platform::PlayerDrivingInput>()->enabled());
  platform::Input::SetKey(platform::KeyCode::W, true);
  platform::Input::SetKey(platform::KeyCode::D, true);
  engine.RunFor(0.5f, kFrame);
  EXPECT_FLOAT_EQ(BusControls().throttle(), 1.0f);
  EXPECT_FLOAT_EQ(BusControls().steering(), 1.0f);
  EXPECT_GT(Player::Instance->vehicleController->speed(), 0.5f);
}

TEST_F(PlayerControlsTest, KeysHeldDuringAutoplayDoNotStopItFromCompletingARide) {
  int rides = 0;
  Autoplay([&] { return ++rides < 1; });
  Enter("DayScene");
  platform::Input::SetKey(platform::KeyCode::S, true);  // brake, handbrake and a hard left
  platform::Input::SetKey(platform::KeyCode::Space, true);
  platform::Input::SetKey(platform::KeyCode::A, true);
  EXPECT_TRUE(RunUntil([&] { return rides == 1; }, 300.0f));
}

}  // namespace
}  // namespace busline::scenetest
