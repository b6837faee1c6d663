// The keyboard's and the gamepad's way through the buttons: where the focus starts, where a
// direction takes it, what a dialog over others does to it and how Esc backs out of one, and how
// it follows a scroll view.
#include "platform/ui/ButtonNavigator.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Input.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTestScene.h"

namespace platform {
namespace {

using uitest::Centred;
using uitest::Stretched;
using uitest::UiTestScene;

// Drives a small menu with simulated keys and checks which button holds the focus and which gets
// clicked. The constructor builds the scene and steps the engine once, so the navigator has
// already chosen a button when a test body begins. Key changes take effect in the next engine
// step, which is why the helpers pair the two. Tests then add a dialog, more buttons or a scroll
// view on the same canvas and step again before looking at the focus.
class ButtonNavigatorTest : public ::testing::Test {
 protected:
  ButtonNavigatorTest() {
    ui.AddEventSystem();
    canvas = ui.AddCanvas("Menu");
    navigator = canvas->AddComponent<ButtonNavigator>();
    // A row of three, the middle one the largest, and one below the row's right end.
    left = UiTestScene::AddButton(canvas, "Left", Centred({160, 80}, {-300, 100}), clicks);
    middle = UiTestScene::AddButton(canvas, "Middle", Centred({240, 100}, {0, 100}), clicks);
    right = UiTestScene::AddButton(canvas, "Right", Centred({160, 80}, {300, 100}), clicks);
    below = UiTestScene::AddButton(canvas, "Below", Centred({160, 80}, {250, -100}), clicks);
    engine.Step(uitest::kFrame);
  }

  void Tap(KeyCode key) {
    Input::SetKey(key, true);
    engine.Step(uitest::kFrame);
    Input::SetKey(key, false);
    engine.Step(uitest::kFrame);
  }
  // Down and up between two frames, as a quick tap comes while the menu draws few frames.
  void QuickTap(KeyCode key) {
    Input::SetKey(key, true);
    Input::SetKey(key, false);
    engine.Step(uitest::kFrame);
  }
  std::string Focused() const {
    return navigator->focused() ? navigator->focused()->gameObject().name : "nothing";
  }

  // Declared before the scene, so it is constructed first and destroyed last.
  Engine engine;
  UiTestScene ui;
  GameObject* canvas = nullptr;
  ButtonNavigator* navigator = nullptr;
  // Shared by the four buttons, so it tells how many clicks arrived but not which button got them.
  int clicks = 0;
  Button* left = nullptr;
  Button* middle = nullptr;
  Button* right = nullptr;
  Button* below = nullptr;
};

TEST_F(ButtonNavigatorTest, TheFocusShowsFromTheFirstFrameAndEveryTapMovesIt) {
  ASSERT_EQ(Focused(), "Middle") << "on the largest button before any key";
  EXPECT_EQ(middle->transform().Children().back()->gameObject().name, "FocusFrame");

  // From Below at x = 250, up leads to Right, 50 units to the side, and not to Middle, which is
  // 250 away.
  const struct {
    KeyCode key;
    const char* focused;
  } steps[] = {
      {KeyCode::RightArrow, "Right"},      {KeyCode::RightArrow, "Right"},  // nothing further
      {KeyCode::GamepadDpadDown, "Below"}, {KeyCode::UpArrow, "Right"},
      {KeyCode::LeftArrow, "Middle"},      {KeyCode::LeftArrow, "Left"},
  };
  for (const auto& step : steps) {
    QuickTap(step.key);
    EXPECT_EQ(Focused(), step.focused) << "a tap let go before the next frame moves it too";
  }
  Tap(KeyCode::RightArrow);
  EXPECT_EQ(Focused(), "Middle") << "and a tap held over a frame";
  EXPECT_EQ(clicks, 0);
  // Return let go before the frame and the gamepad's south button held over one each count as one
  // click.
  QuickTap(KeyCode::Return);
  Tap(KeyCode::GamepadSouth);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonNavigatorTest, ADialogTakesTheFocusOnItsWayBackWhichEscAndTheGamepadsBPress) {
  Image* shade = UiTestScene::AddImage(canvas, "Dialog", Stretched());
  // Counted apart from the menu's clicks, so a press that reached the wrong button shows up.
  int yes = 0;
  int no = 0;
  UiTestScene::AddButton(&shade->gameObject(), "Yes", Centred({240, 80}, {-140, -200}), yes);
  Button* noButton =
      UiTestScene::AddButton(&shade->gameObject(), "No", Centred({240, 80}, {140, -200}), no);
  // Marks the button that gets the focus when the dialog appears and that Escape and the gamepad's
  // east button press.
  noButton->isCancel = true;
  engine.Step(uitest::kFrame);
  EXPECT_EQ(ButtonNavigator::Reachable().size(), 2u) << "the covered buttons cannot be tapped";
  EXPECT_EQ(Focused(), "No") << "the safe choice, without a key";
  QuickTap(KeyCode::LeftArrow);
  EXPECT_EQ(Focused(), "Yes");
  QuickTap(KeyCode::RightArrow);
  EXPECT_EQ(Focused(), "No");

  // Moves the focus to Yes, so the back keys have to find No by its mark and not by the focus.
  QuickTap(KeyCode::LeftArrow);
  for (const KeyCode back : {KeyCode::Escape, KeyCode::GamepadEast}) {
    shade->gameObject().SetActive(true);
    engine.Step(uitest::kFrame);
    QuickTap(back);
  }
  EXPECT_EQ(no, 2) << "wherever the focus was";
  EXPECT_EQ(yes, 0);
  shade->gameObject().SetActive(false);
  QuickTap(KeyCode::Escape);
  EXPECT_EQ(no, 2) << "no dialog, nothing to close";

  ui.Tap({100, 100});
  EXPECT_EQ(Focused(), "nothing") << "the pointer is back in use";
  QuickTap(KeyCode::RightArrow);
  // From Middle, a right arrow that moved at once would have ended on Right.
  EXPECT_EQ(Focused(), "Middle") << "the first key after it only shows the focus";
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonNavigatorTest, AHeldDirectionRepeatsAfterADelay) {
  // A row at y = -250 with centres at x = -300, -120, 60 and 240. Far0 lies straight under Left,
  // so the way down leads there and not to Below, which is higher but 550 units to the side.
  for (int i = 0; i < 4; ++i) {
    const float x = -300.0f + static_cast<float>(i) * 180.0f;
    UiTestScene::AddButton(canvas, "Far" + std::to_string(i), Centred({160, 80}, {x, -250}),
                           clicks);
  }
  engine.Step(uitest::kFrame);
  Tap(KeyCode::LeftArrow);  // Left
  Tap(KeyCode::DownArrow);  // Far0
  ASSERT_EQ(Focused(), "Far0");
  Input::SetKey(KeyCode::RightArrow, true);
  // Three steps are due by then: at the press, after the delay and one interval later. The extra
  // half interval leaves room for the last one in spite of whole frames.
  const float held = ButtonNavigator::kRepeatDelay + ButtonNavigator::kRepeatInterval * 1.5f;
  engine.RunFor(held, uitest::kFrame);
  Input::SetKey(KeyCode::RightArrow, false);
  engine.Step(uitest::kFrame);
  EXPECT_EQ(Focused(), "Far3") << "one step at once, one after the delay, one per interval";
}

TEST_F(ButtonNavigatorTest, AButtonOutsideAScrollViewIsScrolledIntoViewWhenFocused) {
  // Takes the fixture's buttons out of the way, so that only the scroll view's items can get the
  // focus.
  for (Button* button : {left, middle, right, below}) {
    button->gameObject().SetActive(false);
  }
  RectTransform* view = UiTestScene::Place(canvas, "View", Centred({400, 120}));
  UiTestScene::AddImage(&view->gameObject(), "Background", Stretched());
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->vertical = false;
  scroll->content =
      UiTestScene::Place(&view->gameObject(), "Content", {{0, 0}, {0, 1}, {0, 0.5f}, {1000, 0}});
  // Items are 180 wide and start 200 apart from x = 30. In a window 400 wide Item0 is fully
  // visible, Item1 is cut at the right edge, and Item3, from 630 to 810, lies wholly outside until
  // the content moves.
  for (int i = 0; i < 5; ++i) {
    UiTestScene::AddButton(
        &scroll->content->gameObject(), "Item" + std::to_string(i),
        {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {180, 100}, {30.0f + static_cast<float>(i) * 200.0f, 0}},
        clicks);
  }
  engine.Step(uitest::kFrame);
  EXPECT_EQ(ButtonNavigator::Reachable().size(), 5u) << "the hidden items of a shown view count";
  // Item0's centre is at 120 and Item1's at 320, while the window's is at 200: 80 units against
  // 120.
  ASSERT_EQ(Focused(), "Item0") << "the nearest the centre of the screen";
  for (int i = 0; i < 3; ++i) {
    Tap(KeyCode::RightArrow);
  }
  EXPECT_EQ(Focused(), "Item3");
  // Read after the taps, so both rectangles are in world space with the scrolling already applied.
  const Rect shown = RectTransform::Of(navigator->focused()->gameObject()).worldRect();
  const Rect window = view->worldRect();
  EXPECT_GE(shown.min.x, window.min.x);
  EXPECT_LE(shown.max().x, window.max().x) << "scrolled into view";
  // The scrolled item must also be pressable where it now stands, not merely focused.
  Tap(KeyCode::Return);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace platform
