// The player's controls in the built town: the driver walks and the bus drives under the keys
// once the session hands them over, and the autopilot plays undisturbed by a player's keys.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/character/PlayerWalkInput.h"
#include "platform/core/Input.h"
#include "platform/core/InputBindings.h"
#include "platform/ui/ButtonNavigator.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/PlayerDrivingInput.h"
#include "rides/Driver.h"
#include "rides/Player.h"
#include "scenes/DrivingSceneFixture.h"
#include "state/PlayerPrefsHandler.h"

namespace busline::scenetest {
namespace {

using PlayerControlsTest = DrivingSceneFixture;

// Follows Player::Instance and its vehicleController without a null check, so call it only once a
// driving scene has its bus. Fetch it anew after each Enter rather than keeping the reference, as
// it belongs to the loaded scene's player.
platform::DrivingControls& BusControls() {
  return *Player::Instance->vehicleController->controls;
}

TEST_F(PlayerControlsTest, TheWalkingKeysMoveTheDriverOnFootInTheOpenWorld) {
  Enter("DayScene");
  ASSERT_TRUE(Driver::Instance && Driver::Instance->isActiveAndEnabled())
      << "the open world starts on foot";
  const glm::vec3 start = Driver::Instance->transform().position();
  // A key set down stays down until it is set up again, so this one is held for the whole second
  // that runs next.
  platform::Input::SetKey(platform::KeyCode::W, true);
  engine.RunFor(1.0f, kFrame);
  platform::Input::SetKey(platform::KeyCode::W, false);
  // The straight-line distance from the start is measured, so a step in any direction counts and
  // the test does not depend on which way the driver faces.
  EXPECT_GT(glm::distance(Driver::Instance->transform().position(), start), 0.5f);
}

TEST_F(PlayerControlsTest, TheBusTakesTheKeysOnceTheAutopilotHandsItBack) {
  Enter("DayScene");
  Autopilot& autopilot = Engage();
  auto* walking = Driver::Instance->gameObject().GetComponent<platform::PlayerWalkInput>();
  ASSERT_TRUE(walking);
  EXPECT_FALSE(walking->enabled()) << "the autopilot plays alone";
  ASSERT_TRUE(RunUntil(BusHandedOver, 120.0f)) << "the bus was never handed to the driver";
  // The autopilot must be off before any key is set, or it could drive the same controls. No frame
  // runs before the next check, so the driving input has to be enabled already at this point.
  autopilot.SetEnabled(false);
  EXPECT_TRUE(
      Player::Instance->gameObject().GetComponent<platform::PlayerDrivingInput>()->enabled());
  platform::Input::SetKey(platform::KeyCode::W, true);
  platform::Input::SetKey(platform::KeyCode::D, true);
  engine.RunFor(0.5f, kFrame);
  EXPECT_FLOAT_EQ(BusControls().throttle(), 1.0f);
  EXPECT_FLOAT_EQ(BusControls().steering(), 1.0f);
  // Throttle and steering show only that the keys reached the controls; the speed shows that the
  // bus answered them.
  EXPECT_GT(Player::Instance->vehicleController->speed(), 0.5f);
}

// The bus stands with the start button offered; a key presses it as a click would, and the pad's
// Start, which also pauses, only starts the engine while the button is there.
TEST_F(PlayerControlsTest, EAndReturnAndThePadsAAndStartPressTheOfferedEngineStart) {
  platform::PlayerPrefs::SetInt(PlayerPrefsHandler::CompletedRides, 1);  // no walk-in
  for (const platform::KeyCode key :
       {platform::KeyCode::E, platform::KeyCode::Return, platform::KeyCode::GamepadSouth,
        platform::KeyCode::GamepadStart}) {
    SCOPED_TRACE(std::string(platform::InputBindings::NameOf(key)));
    // Each pass loads the scene again, because the key before it left the engine running and the
    // start button gone.
    Enter("DayScene");
    ASSERT_TRUE(RunUntil([] { return Shown("DayScene/HUD/EngineStart"); }, 10.0f));
    EXPECT_FALSE(Player::Instance->vehicleController->engineRunning());
    // Down and up both come before the one step, so a tap shorter than a frame must still count as
    // a press.
    platform::Input::SetKey(key, true);
    platform::Input::SetKey(key, false);
    engine.Step(kFrame);
    EXPECT_TRUE(Player::Instance->vehicleController->engineRunning());
    EXPECT_FALSE(Shown("DayScene/HUD/EngineStart"));
    EXPECT_TRUE(Shown("DayScene/HUD/Pause")) << "the press started the engine and did no more";
  }
  // This goes on in the scene left by the loop's last pass, where the engine runs and the start
  // button is gone, so the same key now has its other meaning.
  platform::Input::SetKey(platform::KeyCode::GamepadStart, true);
  platform::Input::SetKey(platform::KeyCode::GamepadStart, false);
  engine.Step(kFrame);
  EXPECT_TRUE(Shown("DayScene/Pause/Resume")) << "once driving, Start pauses";
}

// The arrows steer on the HUD and take no focus there; a panel over the drive takes it.
TEST_F(PlayerControlsTest, ThePausePanelWorksByKeysWhileTheDrivingHudKeepsItsOwn) {
  platform::PlayerPrefs::SetInt(PlayerPrefsHandler::CompletedRides, 1);
  Enter("DayScene");
  ASSERT_TRUE(RunUntil([] { return Shown("DayScene/HUD/EngineStart"); }, 10.0f));
  const auto* navigator = platform::Button::Find("DayScene/HUD/Pause")
                              ->gameObject()
                              .GetComponentInParent<platform::ButtonNavigator>();
  ASSERT_TRUE(navigator);
  // No focus reads as "nothing", so a check can compare text without handling a null button.
  const auto focused = [navigator] {
    return navigator->focused() ? navigator->focused()->path() : "nothing";
  };
  // E starts the engine first, so the arrow that follows is pressed while driving.
  Tap(platform::KeyCode::E);
  Tap(platform::KeyCode::RightArrow);
  EXPECT_EQ(focused(), "nothing");

  Tap(platform::KeyCode::Escape);
  ASSERT_TRUE(Shown("DayScene/Pause/Resume"));
  EXPECT_EQ(focused(), "DayScene/Pause/Resume");
  Tap(platform::KeyCode::DownArrow);
  EXPECT_EQ(focused(), "DayScene/Pause/Home");
  Tap(platform::KeyCode::RightArrow);
  EXPECT_EQ(focused(), "DayScene/Pause/Restart");
  Tap(platform::KeyCode::UpArrow);
  Tap(platform::KeyCode::Return);
  EXPECT_FALSE(Shown("DayScene/Pause/Resume"));
  // Closing the panel must also bring the time scale back to 1, or the game would stay frozen with
  // no panel shown.
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  EXPECT_EQ(focused(), "nothing");
  // The panel has to be open again here, otherwise the last check would pass without the B button
  // doing anything.
  Tap(platform::KeyCode::GamepadBack);
  ASSERT_TRUE(Shown("DayScene/Pause/Resume"));
  Tap(platform::KeyCode::GamepadEast);
  EXPECT_FALSE(Shown("DayScene/Pause/Resume")) << "B backs out of the pause as Resume";
}

TEST_F(PlayerControlsTest, KeysHeldDuringAutoplayDoNotStopItFromCompletingARide) {
  int rides = 0;
  // The callback runs as a ride completes, and its result says whether to play another: the first
  // call makes rides 1, and 1 < 1 is false, so autoplay ends after one ride.
  Autoplay([&] { return ++rides < 1; });
  Enter("DayScene");
  platform::Input::SetKey(platform::KeyCode::S, true);  // brake, handbrake and a hard left
  platform::Input::SetKey(platform::KeyCode::Space, true);
  platform::Input::SetKey(platform::KeyCode::A, true);
  // The keys are still down throughout; the wait ends at the first completed ride or fails after
  // 300 seconds.
  EXPECT_TRUE(RunUntil([&] { return rides == 1; }, 300.0f));
}

}  // namespace
}  // namespace busline::scenetest
