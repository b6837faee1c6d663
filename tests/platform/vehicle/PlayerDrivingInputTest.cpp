// The player's driving input on a bus's controls: eased keyboard steering, the gamepad's analog
// stick and triggers, and fingers on the on-screen steering buttons and pedals.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/UiTestScene.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/PlayerDrivingInput.h"

namespace platform {
namespace {

using uitest::Centred;
using uitest::UiTestScene;

// Feeds keys, gamepad axes, touches and the pointer into Input, steps the engine, and reads what
// PlayerDrivingInput has written into DrivingControls. The fixture wires the component to a set of
// hold buttons placed at known screen pixels, so a touch at one of those points presses that
// button. Keys and buttons ease the steering over several steps, which is why many checks look at
// a whole run of samples, while stick, triggers and pedals are read after a step or two.
constexpr float kFixed = 0.02f;  // the engine's physics step, where the input is written

// A bus's controls with the player's input and the HUD's on-screen controls around them.
class PlayerDrivingInputTest : public ::testing::Test {
 protected:
  // The buttons hang under one parent object, which is also handed over as onScreenControls, so a
  // test can hide them all by deactivating it. The closing step must come after every button
  // exists, because touches are matched against the laid-out rectangles.
  PlayerDrivingInputTest() {
    GameObject* canvas = ui.AddCanvas("HUD");
    shown = &UiTestScene::Place(canvas, "DrivingControls", uitest::Stretched())->gameObject();
    input = GameObject::Create("Bus")->AddComponent<PlayerDrivingInput>();
    controls = input->gameObject().AddComponent<DrivingControls>();
    input->controls = controls;
    input->onScreenControls = shown;
    input->steerLeft = Holdable("Left", kLeft);
    input->steerRight = Holdable("Right", kRight);
    input->accelerate = Holdable("Accelerate", kAccelerate);
    input->brake = Holdable("Brake", kBrake);
    engine.Step(kFixed);  // lays the canvas out
  }

  HoldButton* Holdable(const char* name, glm::vec2 at) {
    // Screen pixels count down from the top-left corner, while the layout offset counts up from
    // the centre of a 1280 by 720 screen, hence the flipped y. kLeft (100, 620) becomes (-540,
    // -260), left of and below the centre.
    const glm::vec2 fromCentre = (at - glm::vec2(640, 360)) * glm::vec2(1, -1);
    return UiTestScene::AddImage(shown, name, Centred({120, 120}, fromCentre))
        ->gameObject()
        .AddComponent<HoldButton>();
  }

  // Steering after each physics step for `seconds`.
  std::vector<float> SteeringOver(float seconds) {
    std::vector<float> seen;
    // The small margin stops rounding in the summed time from adding a step: 0.4 s gives 20
    // samples. Sample i is taken after (i + 1) * 0.02 s, so index 9 is the state at 0.2 s.
    for (float t = 0.0f; t < seconds - 1e-4f; t += kFixed) {
      engine.Step(kFixed);
      seen.push_back(controls->steering());
    }
    return seen;
  }

  static constexpr glm::vec2 kLeft{100, 620};  // screen pixels, origin top-left
  static constexpr glm::vec2 kRight{260, 620};
  static constexpr glm::vec2 kAccelerate{1180, 600};
  static constexpr glm::vec2 kBrake{1040, 630};

  // Members are built in this order and destroyed in reverse, so the engine is there before the UI
  // scene and outlives it.
  Engine engine;
  UiTestScene ui;
  GameObject* shown = nullptr;
  PlayerDrivingInput* input = nullptr;
  DrivingControls* controls = nullptr;
};

TEST_F(PlayerDrivingInputTest, KeysTurnTheWheelToFullLockInTheSetTimeAndLetItReturnFaster) {
  Input::SetKey(KeyCode::D, true);
  const std::vector<float> turning = SteeringOver(0.4f);
  EXPECT_NEAR(turning[9], 0.5f, 1e-4f) << "halfway after 0.2 s at 2.5 per second";
  EXPECT_FLOAT_EQ(turning.back(), 1.0f);
  for (std::size_t i = 1; i < turning.size(); ++i) {
    EXPECT_GE(turning[i], turning[i - 1]);
  }
  EXPECT_FLOAT_EQ(SteeringOver(0.5f).back(), 1.0f) << "held, it stays at full lock";

  Input::SetKey(KeyCode::D, false);
  const std::vector<float> returning = SteeringOver(0.3f);
  // Ten steps of 0.02 * 5 = 0.1 undo the full lock. A comparison with 0 leaves practically no room
  // for rounding, so the wheel has to stop on the centre itself, not near it.
  EXPECT_FLOAT_EQ(returning[9], 0.0f) << "back in the centre after 0.2 s at 5 per second";
  for (const float s : returning) {
    EXPECT_GE(s, 0.0f) << "never swings past the centre";
  }

  Input::SetKey(KeyCode::LeftArrow, true);
  // Centre to full left takes 0.4 s, so the remaining 0.6 s shows that the wheel stays at -1
  // without passing it.
  const std::vector<float> across = SteeringOver(1.0f);
  EXPECT_FLOAT_EQ(across.back(), -1.0f);
  for (const float s : across) {
    EXPECT_GE(s, -1.0f);
  }
}

TEST_F(PlayerDrivingInputTest, SwappingSidesComesBackAtTheReturnRate) {
  Input::SetKey(KeyCode::D, true);
  SteeringOver(0.4f);
  Input::SetKey(KeyCode::D, false);
  Input::SetKey(KeyCode::A, true);
  // The time is the sum of both parts: 1 / 5 = 0.2 s back to the centre, then 1 / 2.5 = 0.4 s out
  // to the other side. At the turning rate alone, sample 9 would still be at 0.5.
  const std::vector<float> swap = SteeringOver(0.6f);
  EXPECT_NEAR(swap[9], 0.0f, 1e-4f) << "the way back to the centre takes 0.2 s";
  EXPECT_FLOAT_EQ(swap.back(), -1.0f);
}

TEST_F(PlayerDrivingInputTest, TheStickAndTriggersSetWheelAndPedalsDirectlyPastADeadZone) {
  // Past the dead zone the value is stretched back over the full range, so it starts from 0
  // without a jump. The row with 0.575 fits a dead zone of 0.15: (0.575 - 0.15) / 0.85 = 0.5. Each
  // row gets a single step, in which eased keyboard steering would move by only 0.05 while
  // turning.
  const struct {
    float stick, gas, brake;
    float steering, throttle, brakePedal;
  } table[] = {
      {0.1f, 0.1f, 0.1f, 0.0f, 0.0f, 0.0f},
      {-1.0f, 1.0f, 0.0f, -1.0f, 1.0f, 0.0f},
      {0.575f, 0.0f, 0.575f, 0.5f, 0.0f, 0.5f},
  };
  for (const auto& row : table) {
    Input::SetGamepadAxis(GamepadAxis::LeftX, row.stick);
    Input::SetGamepadAxis(GamepadAxis::RightTrigger, row.gas);
    Input::SetGamepadAxis(GamepadAxis::LeftTrigger, row.brake);
    engine.Step(kFixed);
    EXPECT_NEAR(controls->steering(), row.steering, 1e-4f) << row.stick;
    EXPECT_NEAR(controls->throttle(), row.throttle, 1e-4f) << row.gas;
    EXPECT_NEAR(controls->brake(), row.brakePedal, 1e-4f) << row.brake;
  }
  Input::SetKey(KeyCode::GamepadSouth, true);
  engine.Step(kFixed);
  EXPECT_TRUE(controls->handbrake());
}

TEST_F(PlayerDrivingInputTest, TwoFingersSteerAndAccelerateTogether) {
  Input::SetTouch(1, kLeft, true);
  Input::SetTouch(2, kAccelerate, true);
  EXPECT_FLOAT_EQ(SteeringOver(0.4f).back(), -1.0f);
  EXPECT_FLOAT_EQ(controls->throttle(), 1.0f);
  EXPECT_EQ(input->steerLeft->gameObject().GetComponent<Graphic>()->tint,
            input->steerLeft->heldTint);

  // Only finger 1 is lifted; finger 2 is not sent again and has to keep its press. The wheel needs
  // the full 0.2 s to come back from -1.
  Input::SetTouch(1, kLeft, false);
  EXPECT_FLOAT_EQ(SteeringOver(0.2f).back(), 0.0f);
  EXPECT_FLOAT_EQ(controls->throttle(), 1.0f) << "the other finger still holds the pedal";
}

TEST_F(PlayerDrivingInputTest, AFingerSlidingFromOnePedalToTheOtherMovesThePress) {
  Input::SetTouch(5, kAccelerate, true);
  engine.Step(kFixed);
  engine.Step(kFixed);
  ASSERT_FLOAT_EQ(controls->throttle(), 1.0f);
  // The midpoint is (1110, 615). The buttons are 120 wide, so the brake ends at x = 1100 and the
  // accelerator starts at 1120, which leaves the finger in the gap.
  Input::SetTouch(5, (kAccelerate + kBrake) * 0.5f, true);  // between the two: on neither
  engine.Step(kFixed);
  engine.Step(kFixed);
  EXPECT_FLOAT_EQ(controls->throttle(), 0.0f);
  EXPECT_FLOAT_EQ(controls->brake(), 0.0f);
  Input::SetTouch(5, kBrake, true);
  engine.Step(kFixed);
  engine.Step(kFixed);
  EXPECT_FLOAT_EQ(controls->throttle(), 0.0f);
  EXPECT_FLOAT_EQ(controls->brake(), 1.0f);
  Input::SetTouch(5, kBrake, false);
  engine.Step(kFixed);
  engine.Step(kFixed);
  EXPECT_FLOAT_EQ(controls->brake(), 0.0f);

  Input::SetPointer(kBrake, true);  // the mouse holds a pedal the same way
  engine.Step(kFixed);
  engine.Step(kFixed);
  EXPECT_FLOAT_EQ(controls->brake(), 1.0f);
}

TEST_F(PlayerDrivingInputTest, HiddenControlsLetGoOnceAndThenLeaveTheBusAlone) {
  Input::SetKey(KeyCode::W, true);
  Input::SetKey(KeyCode::Space, true);
  engine.Step(kFixed);
  ASSERT_FLOAT_EQ(controls->throttle(), 1.0f);
  shown->SetActive(false);  // a cut scene takes the bus
  engine.Step(kFixed);
  EXPECT_FLOAT_EQ(controls->throttle(), 0.0f);
  EXPECT_FALSE(controls->handbrake());
  // W and Space are still held here. If the input kept writing, the throttle would read 1 from the
  // key or 0 from a repeated release, so 0.7 survives only when the component stays out of the
  // way.
  controls->SetThrottle(0.7f);  // the cut scene's own driving
  engine.RunFor(0.2f);
  EXPECT_FLOAT_EQ(controls->throttle(), 0.7f);
}

}  // namespace
}  // namespace platform
