// The walking stick on the screen and the keys that press on-screen buttons, driven by fingers,
// the mouse and keys through a headless engine.
#include <gtest/gtest.h>

#include "platform/core/InputBindings.h"
#include "platform/ui/ButtonShortcut.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/UiTestScene.h"

namespace platform {
namespace {

using uitest::Centred;
using uitest::kFrame;
using uitest::Stretched;
using uitest::UiTestScene;

// A 200-pixel stick whose centre is at (300, 400) on the screen (origin top-left).
class OnScreenStickTest : public ::testing::Test {
 protected:
  OnScreenStickTest() {
    GameObject* canvas = ui.AddCanvas("HUD");
    stick = UiTestScene::AddImage(canvas, "Joystick", Centred({200, 200}, {-340, -40}))
                ->gameObject()
                .AddComponent<OnScreenStick>();
    engine.Step(kFrame);
  }
  void Finger(std::int64_t id, glm::vec2 at, bool down = true) {
    Input::SetTouch(id, at, down);
    engine.Step(kFrame);
  }

  static constexpr glm::vec2 kCentre{300, 400};
  Engine engine;
  UiTestScene ui;
  OnScreenStick* stick = nullptr;
};

TEST_F(OnScreenStickTest, PointsFromItsCentreTowardTheFingerHeldToItsRadius) {
  Finger(1, kCentre + glm::vec2(50, 0));
  EXPECT_TRUE(stick->held());
  EXPECT_NEAR(stick->value().x, 0.5f, 1e-4f);
  EXPECT_NEAR(stick->value().y, 0.0f, 1e-4f);
  Finger(1, kCentre + glm::vec2(0, -100));  // up the screen is forward
  EXPECT_NEAR(stick->value().y, 1.0f, 1e-4f);
  Finger(1, kCentre + glm::vec2(-300, 400));  // dragged far outside: full length, same way
  EXPECT_NEAR(glm::length(stick->value()), 1.0f, 1e-4f);
  EXPECT_NEAR(stick->value().x, -0.6f, 1e-4f);
  EXPECT_NEAR(stick->value().y, -0.8f, 1e-4f);
  Finger(1, kCentre + glm::vec2(-300, 400), false);
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(stick->value(), glm::vec2(0.0f));
}

TEST_F(OnScreenStickTest, IsTakenOnlyByAPressInsideAndKeepsToThatFinger) {
  Finger(1, {900, 300});  // elsewhere, then sliding in
  Finger(1, kCentre);
  EXPECT_FALSE(stick->held());
  Finger(2, kCentre + glm::vec2(0, 50));
  ASSERT_TRUE(stick->held());
  Finger(3, kCentre + glm::vec2(50, 0));  // a second finger inside does not take it over
  EXPECT_NEAR(stick->value().y, -0.5f, 1e-4f);
  EXPECT_NEAR(stick->value().x, 0.0f, 1e-4f);
  Finger(2, kCentre + glm::vec2(0, 50), false);
  EXPECT_FALSE(stick->held());
}

TEST_F(OnScreenStickTest, TheMouseDragsItTooAndHidingItCentresIt) {
  Input::SetPointer(kCentre + glm::vec2(-100, 0), true);
  engine.Step(kFrame);
  EXPECT_NEAR(stick->value().x, -1.0f, 1e-4f);
  stick->gameObject().SetActive(false);
  EXPECT_EQ(stick->value(), glm::vec2(0.0f));
}

TEST(ButtonShortcutTest, TheHornKeyPressesTheShownHornAndEscapeTriesPauseThenResume) {
  int horn = 0;
  int pause = 0;
  int resume = 0;
  Engine engine;
  UiTestScene ui;
  ui.AddEventSystem();
  GameObject* canvas = ui.AddCanvas("HUD");
  Button* hornButton = UiTestScene::AddButton(canvas, "Horn", Centred({80, 80}, {-300, 0}), horn);
  Button* pauseButton = UiTestScene::AddButton(canvas, "Pause", Centred({80, 80}, {300, 0}), pause);
  Button* resumeButton = UiTestScene::AddButton(canvas, "Resume", Centred({80, 80}), resume);
  resumeButton->gameObject().SetActive(false);
  auto* hornKey = canvas->AddComponent<ButtonShortcut>();
  hornKey->action = InputAction::Horn;
  hornKey->buttons = {hornButton};
  canvas->AddComponent<ButtonShortcut>()->buttons = {pauseButton, resumeButton};
  engine.Step(kFrame);

  const auto tap = [&engine](KeyCode key) {
    Input::SetKey(key, true);
    engine.Step(kFrame);
    engine.Step(kFrame);  // held: no second press
    Input::SetKey(key, false);
    engine.Step(kFrame);
  };
  tap(KeyCode::H);
  EXPECT_EQ(horn, 1);
  ui.Tap({340, 360});  // the same button by the pointer
  EXPECT_EQ(horn, 2);
  tap(KeyCode::GamepadNorth);
  EXPECT_EQ(horn, 3);

  tap(KeyCode::Escape);
  EXPECT_EQ(pause, 1);
  pauseButton->gameObject().SetActive(false);  // the pause panel is up
  resumeButton->gameObject().SetActive(true);
  tap(KeyCode::Escape);
  EXPECT_EQ(pause, 1);
  EXPECT_EQ(resume, 1);
  hornButton->gameObject().SetActive(false);
  tap(KeyCode::H);
  EXPECT_EQ(horn, 3) << "a hidden horn is not pressed";
}

}  // namespace
}  // namespace platform
