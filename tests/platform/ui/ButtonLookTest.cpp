// A button's tint follows the pointer and its interactable flag, fading in real time.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/ui/UiTestScene.h"

namespace platform {
namespace {

using uitest::Centred;
using uitest::UiTestScene;

// Checks how a button's state drives the tint of its target image. The fixture builds one button
// with four distinct state colours and a 0.1 second fade, then parks the pointer away from it.
// Tests move or press the pointer, or change the button itself, and read the tint, mostly through
// Settled, which runs the engine past the end of the fade.
constexpr glm::vec2 kOnButton{640.0f, 360.0f};
// Centred on a 1280 by 720 screen, the button spans x 540 to 740 and y 310 to 410, so this point
// is well outside it.
constexpr glm::vec2 kOffButton{20.0f, 20.0f};

class ButtonLook : public ::testing::Test {
 protected:
  ButtonLook() {
    ui.AddEventSystem();
    GameObject* canvas = ui.AddCanvas("Hud");
    button = UiTestScene::AddButton(canvas, "Go", Centred({200, 100}), clicks);
    button->colors.normalColor = {1.0f, 1.0f, 1.0f, 1.0f};
    button->colors.highlightedColor = {0.0f, 1.0f, 0.0f, 1.0f};
    button->colors.pressedColor = {0.0f, 0.0f, 1.0f, 1.0f};
    button->colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
    button->colors.fadeDuration = 0.1f;
    image = button->gameObject().GetComponent<Image>();
    ui.PointerMove(kOffButton);
  }
  // The time scale is static and would outlive the fixture, leaving later tests paused.
  ~ButtonLook() override { Time::SetTimeScale(1.0f); }

  // Runs two and a half times the fade's length, so the tint has arrived and can be compared
  // exactly.
  glm::vec4 Settled() {
    engine.RunFor(0.25f);
    return image->tint;
  }

  int clicks = 0;
  Engine engine;
  UiTestScene ui;
  Button* button;
  Image* image;
};

TEST_F(ButtonLook, TintFollowsHoverPressReleaseAndLeave) {
  EXPECT_EQ(Settled(), button->colors.normalColor);
  ui.PointerMove(kOnButton);
  EXPECT_EQ(button->state(), SelectionState::Highlighted);
  EXPECT_EQ(Settled(), button->colors.highlightedColor);
  ui.PointerDown(kOnButton);
  EXPECT_EQ(Settled(), button->colors.pressedColor);
  ui.PointerUp(kOnButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Settled(), button->colors.highlightedColor) << "released over it: hovered again";
  ui.PointerMove(kOffButton);
  EXPECT_EQ(Settled(), button->colors.normalColor);
  EXPECT_EQ(image->color, glm::vec4(1.0f)) << "the state never overwrites the image's own colour";
}

TEST_F(ButtonLook, FadesOverTheDurationInsteadOfSnapping) {
  ui.PointerMove(kOnButton);
  // One frame has to be shorter than the fade. Red runs from 1 to 0 between the two colours, so it
  // shows the progress.
  engine.Step(uitest::kFrame);
  const glm::vec4 midway = image->tint;
  EXPECT_GT(midway.r, 0.0f);
  EXPECT_LT(midway.r, 1.0f) << "part-way from white to green";
  EXPECT_EQ(Settled(), button->colors.highlightedColor);
}

TEST_F(ButtonLook, DisabledWinsOverPressAndStillFadesWhilePaused) {
  Time::SetTimeScale(0.0f);
  ui.PointerMove(kOnButton);
  ui.PointerDown(kOnButton);
  EXPECT_EQ(Settled(), button->colors.pressedColor) << "a paused game's panels still respond";
  button->interactable = false;
  EXPECT_EQ(Settled(), button->colors.disabledColor);
  // The press began while the button was interactable, yet its release must not count as a click.
  ui.PointerUp(kOnButton);
  EXPECT_EQ(clicks, 0);
  // The pointer is still over the button, so it returns to highlighted and not to normal.
  button->interactable = true;
  EXPECT_EQ(Settled(), button->colors.highlightedColor);
}

TEST_F(ButtonLook, ReenabledButtonShowsItsStateAtOnce) {
  ui.PointerMove(kOnButton);
  ui.PointerDown(kOnButton);
  Settled();
  // No frame runs between these calls and the check, so a fade would still show the pressed
  // colour.
  button->gameObject().SetActive(false);
  button->gameObject().SetActive(true);
  EXPECT_EQ(image->tint, button->colors.normalColor) << "hover and press end with the disable";
}

TEST_F(ButtonLook, TintsAChosenTargetAndSurvivesItsDestruction) {
  GameObject* label = GameObject::Create("Label", &button->transform());
  auto* other = label->AddComponent<Image>();
  button->targetGraphic = other;
  ui.PointerMove(kOnButton);
  EXPECT_EQ(Settled(), button->colors.normalColor) << "its own image is no longer the target";
  EXPECT_EQ(other->tint, button->colors.highlightedColor);
  // The button's target is gone from here on, and the pointer's move makes it change state without
  // one.
  GameObject::Destroy(label);
  ui.PointerMove(kOffButton);
  EXPECT_NO_FATAL_FAILURE(Settled());
}

}  // namespace
}  // namespace platform
