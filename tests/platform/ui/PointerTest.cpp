// The pointer on the UI: hit testing, clicks, drags and scrolling, driven through Input and the
// event system as a player's finger would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/ui/ButtonNavigator.h"
#include "platform/ui/DragListener.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestScene.h"

namespace platform {
namespace {

using uitest::Centred;
using uitest::Placement;
using uitest::Stretched;
using uitest::UiTestScene;
using Log = std::vector<std::string>;

// Reads the layout as it stands, so callers run one first after moving, adding or showing
// anything. A miss comes back as a null graphic and reads as "nothing".
std::string NameAt(glm::vec2 screen) {
  const Graphic* hit = GraphicRaycaster::Raycast(screen);
  return hit ? hit->gameObject().name : "nothing";
}

TEST(HitTesting, PicksTheTopMostEnabledRaycastTargetOfActiveObjects) {
  Engine engine;
  UiTestScene ui;
  GameObject* canvas = ui.AddCanvas("Canvas");
  Image* back = UiTestScene::AddImage(canvas, "Back", Stretched());
  // Siblings added later lie on top. The bar fills world y 640 to 720, which is screen y 0 to 80,
  // so the point (20, 20) hits it and not Back.
  UiTestScene::AddImage(canvas, "TopBar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}});
  Image* front = UiTestScene::AddImage(canvas, "Front", Centred({200, 100}));
  auto* label = UiTestScene::Place(&front->gameObject(), "Label", Stretched())
                    ->gameObject()
                    .AddComponent<Text>();
  // The label covers all of Front and is drawn after it, so as a raycast target it would be the
  // hit at the centre. Turned off, it lets the ray through to Front.
  label->raycastTarget = false;
  Image* hidden = UiTestScene::AddImage(canvas, "Hidden", Centred({50, 50}));
  hidden->gameObject().SetActive(false);
  // Hidden and Disabled both lie over the centre and come after Front. One is out through its
  // inactive object, the other through its switched-off component, so each way of being skipped is
  // covered.
  UiTestScene::AddImage(canvas, "Disabled", Centred({30, 30}))->SetEnabled(false);
  UiTestScene::AddImage(ui.AddCanvas("Popup", 1), "Dialog", Centred({60, 60}, {300, 0}));
  // Created last but sorted at -1: the sorting order decides between canvases, not the order of
  // creation.
  UiTestScene::AddImage(ui.AddCanvas("Under", -1), "Cover", Stretched());
  Canvas::ForceUpdateCanvases();

  // Label is in this list although it takes no hits: raycastTarget affects hit testing only, while
  // inactive objects and disabled graphics are not drawn either.
  std::vector<std::string> drawn;  // what the renderer will draw, back to front
  for (const Canvas::DrawItem& item : canvas->GetComponent<Canvas>()->drawList()) {
    drawn.push_back(item.graphic->gameObject().name);
  }
  EXPECT_EQ(drawn, (std::vector<std::string>{"Back", "TopBar", "Front", "Label"}));
  EXPECT_EQ(NameAt({640, 360}), "Front");
  EXPECT_EQ(NameAt({20, 20}), "TopBar") << "screen y grows downwards";
  EXPECT_EQ(NameAt({20, 700}), "Back");
  EXPECT_EQ(NameAt({940, 360}), "Dialog") << "a higher sorting order lies on top";
  EXPECT_EQ(NameAt({1280, 360}), "nothing") << "the right edge is outside";

  // Back is still drawn but no longer stops the ray, which goes on to the canvas sorted beneath.
  // At the centre, Hidden now beats Front, and Disabled, a later sibling still, stays out of it.
  back->raycastTarget = false;
  hidden->gameObject().SetActive(true);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(NameAt({20, 700}), "Cover");
  EXPECT_EQ(NameAt({640, 360}), "Hidden");
}

// Counters are declared before the engine: its shutdown still calls into the components.
class Clicking : public ::testing::Test {
 protected:
  Clicking() {
    ui.AddEventSystem();
    canvas = ui.AddCanvas("Canvas");
    button = UiTestScene::AddButton(canvas, "Play", Centred({200, 100}), clicks);
    // The label covers the button and is hit first; the click still reaches the button.
    UiTestScene::Place(&button->gameObject(), "Label", Stretched())
        ->gameObject()
        .AddComponent<Text>();
  }

  // The centre of the button, which spans x 540 to 740 and y 310 to 410 on the screen; kOff lies
  // well outside it.
  static constexpr glm::vec2 kOn{640, 360};
  static constexpr glm::vec2 kOff{100, 100};
  int clicks = 0;
  Engine engine;
  UiTestScene ui;
  GameObject* canvas;
  Button* button;
};

TEST_F(Clicking, PressAndReleaseOverTheButtonClicksOnceAndShowsItsStates) {
  ui.PointerMove(kOn);
  EXPECT_TRUE(button->hovered());
  ui.PointerDown(kOn);
  EXPECT_TRUE(button->pressed());
  EXPECT_EQ(clicks, 0) << "a click happens on release";
  ui.PointerUp(kOn);
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(clicks, 1);
  ui.PointerMove(kOff);
  EXPECT_FALSE(button->hovered());
  EXPECT_EQ(clicks, 1);
}

TEST_F(Clicking, APressAndReleaseBetweenTwoFramesStillClicksAlsoWhilePaused) {
  Time::SetTimeScale(0.0f);
  // Both changes come before a single step, so by the time the frame runs the pointer is already
  // up. The click depends on Input keeping the press as well as the final state.
  Input::SetPointer(kOn, true);
  Input::SetPointer(kOn, false);
  engine.Step(uitest::kFrame);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Clicking, ReleasingAnywhereButOverThePressedButtonClicksNothing) {
  ui.PointerDown(kOn);
  ui.PointerMove(kOff);
  ui.PointerUp(kOff);
  // The reverse case: a press that starts on empty canvas does not become the button's by sliding
  // onto it, even though the release is over it.
  ui.PointerDown(kOff);
  ui.PointerMove(kOn);
  ui.PointerUp(kOn);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->pressed());
}

TEST_F(Clicking, ANonInteractableButtonIgnoresClicks) {
  button->interactable = false;
  ui.PointerDown(kOn);
  EXPECT_FALSE(button->pressed());
  ui.PointerUp(kOn);
  EXPECT_EQ(clicks, 0);
}

TEST_F(Clicking, AButtonHiddenDuringThePressIsNotClicked) {
  ui.PointerDown(kOn);
  button->gameObject().SetActive(false);
  ui.PointerUp(kOn);
  // Shown again before the checks, so that a press kept through the hiding would be seen here as a
  // button still pressed.
  button->gameObject().SetActive(true);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->pressed());
}

// As the menus have it: a dialog over the button with the keyboard's focus on it, closed by a
// click; the very next click reaches the button it uncovered.
TEST_F(Clicking, AClickRightAfterAPanelClosesReachesWhatItUncovered) {
  canvas->AddComponent<ButtonNavigator>();
  // Stretched and added after Play, it takes every hit on the canvas while it is active.
  Image* shade = UiTestScene::AddImage(canvas, "Dialog", Stretched());
  int closed = 0;
  Button* close =
      UiTestScene::AddButton(&shade->gameObject(), "Close", Centred({200, 80}, {0, -200}), closed);
  // Runs on the same click as the counter and deactivates the parent of the button being clicked,
  // in the middle of that click's handling.
  close->onClick.AddListener([shade] { shade->gameObject().SetActive(false); });
  engine.Step(uitest::kFrame);
  // Close is 200 below the centre, so at screen y 360 + 200 = 560. Each pass is a whole click in
  // one frame with no idle frame between, so the second must be hit-tested without the dialog that
  // the first one closed.
  for (const glm::vec2 at : {glm::vec2(640, 560), kOn}) {
    Input::SetPointer(at, true);
    Input::SetPointer(at, false);
    engine.Step(uitest::kFrame);
  }
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(clicks, 1);
}

// Writes each drag callback as one line of text, led by its object's name, so that several
// recorders can share a log and a test can compare listener, order and numbers at once.
class DragRecorder : public Component, public DragListener {
 public:
  explicit DragRecorder(Log& target) : log(&target) {}
  void OnBeginDrag(const PointerEventData& event) override { Note("begin", event); }
  void OnDrag(const PointerEventData& event) override { Note("drag", event); }
  void OnEndDrag(const PointerEventData& event) override { Note("end", event); }

 private:
  void Note(const char* what, const PointerEventData& event) {
    // The cast drops the fraction toward zero, which loses nothing as long as the pointer is moved
    // by whole pixels.
    const auto whole = [](float v) { return std::to_string(static_cast<int>(v)); };
    log->push_back(gameObject().name + " " + what + " " + whole(event.delta.x) + "," +
                   whole(event.delta.y) + " from " + whole(event.pressPosition.x) + "," +
                   whole(event.pressPosition.y));
  }
  Log* log;  // kept by the test
};

class Dragging : public ::testing::Test {
 protected:
  Dragging() {
    ui.AddEventSystem();
    GameObject* canvas = ui.AddCanvas("Canvas");
    // Each panel takes half of the 1280-pixel width: Left 0 to 640, Right 640 to 1280.
    for (auto [name, anchorX] : {std::pair{"Left", 0.0f}, std::pair{"Right", 0.5f}}) {
      Image* panel = UiTestScene::AddImage(
          canvas, name, {{anchorX, 0}, {anchorX + 0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
      panel->gameObject().AddComponent<DragRecorder>(log);
    }
    // Index 1 is Right because the loop above adds it second. The button sits in the middle of
    // that half, at x 640 + 320 = 960.
    GameObject* right = &canvas->transform().GetChild(1)->gameObject();
    button = UiTestScene::AddButton(right, "Play", Centred({200, 100}), clicks);
  }

  static constexpr glm::vec2 kOnButton{960, 360};
  // Members are destroyed in reverse order, so standing before the engine the log outlives the
  // recorders that point to it.
  Log log;
  int clicks = 0;
  Engine engine;
  UiTestScene ui;
  Button* button;
};

TEST_F(Dragging, ADragPastTheThresholdReachesTheListenerUnderThePressWithPixelDeltas) {
  ui.PointerDown({700, 100});
  ui.PointerMove({705, 100});
  EXPECT_TRUE(log.empty()) << "5 pixels are below the threshold";
  // Crossing the threshold gives a begin and a drag in the same frame. Both carry 25, the step
  // from 705, and not the 30 covered since the press.
  ui.PointerMove({730, 100});
  // A frame without movement adds no line to the log.
  ui.PointerMove({730, 100});
  ui.PointerMove({300, 120});  // over the left panel: the drag stays with the right one
  ui.PointerUp({300, 120});
  EXPECT_EQ(log, (Log{"Right begin 25,0 from 700,100", "Right drag 25,0 from 700,100",
                      "Right drag -430,20 from 700,100", "Right end 0,0 from 700,100"}));
}

TEST_F(Dragging, APressOnAButtonThatBecomesADragClicksNothing) {
  ui.PointerDown(kOnButton);
  ui.PointerMove(kOnButton + glm::vec2(30, 0));
  EXPECT_FALSE(button->pressed());
  // Coming back over the button does not bring the press back. The four lines are begin and drag
  // for the move out, a drag for the way back, and end.
  ui.PointerMove(kOnButton);
  ui.PointerUp(kOnButton);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(log.size(), 4u);

  ui.PointerDown(kOnButton);
  // About 5.7 pixels in all, still under the threshold, so the log stays at four lines.
  ui.PointerMove(kOnButton + glm::vec2(4, 4));  // a shaky finger is still a click
  ui.PointerUp(kOnButton + glm::vec2(4, 4));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log.size(), 4u);
}

// A horizontal level list on a canvas drawn at twice the reference size.
class Scrolling : public ::testing::Test {
 protected:
  Scrolling() : ui({2560, 1440}) {
    ui.AddEventSystem();
    GameObject* canvas = ui.AddCanvas("Canvas");
    RectTransform* view = UiTestScene::Place(canvas, "Scroller", Centred({400, 300}));
    // Gives presses and the wheel something to hit across the view, since the content has no
    // graphic of its own.
    UiTestScene::AddImage(&view->gameObject(), "Background", Stretched());
    scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->vertical = false;
    // 2000 wide in a view of 400, so the content can travel 1600 units, from x 0 to -1600.
    const Placement topLeft{{0, 1}, {0, 1}, {0, 1}, {2000, 300}, {0, 0}};
    scroll->content = UiTestScene::Place(&view->gameObject(), "Content", topLeft);
    UiTestScene::AddImage(&scroll->content->gameObject(), "FarLevel",
                          {{0, 1}, {0, 1}, {0, 1}, {200, 300}, {400, 0}});
  }

  // Screen pixels are twice the canvas units here.
  void DragBy(glm::vec2 pixels) {
    const glm::vec2 start{1280, 720};
    ui.PointerDown(start);
    // The first half already passes the drag threshold, and its movement counts too: the two
    // halves together move the content by the full distance.
    ui.PointerMove(start + pixels * 0.5f);
    ui.PointerMove(start + pixels);
    ui.PointerUp(start + pixels);
  }

  Engine engine;
  UiTestScene ui;
  ScrollRect* scroll;
};

TEST_F(Scrolling, DraggingMovesTheContentInCanvasUnitsAlongAllowedAxesWithinItsBounds) {
  // 100 pixels at scale 2 are 50 units. The 60 upward are dropped because vertical scrolling is
  // off.
  DragBy({-100, 60});
  EXPECT_EQ(scroll->content->anchoredPosition(), glm::vec2(-50, 0));
  EXPECT_NEAR(scroll->normalizedPosition().x, 50.0f / 1600.0f, 1e-5f);
  EXPECT_FALSE(scroll->dragging());

  // 200 units to the right from -50 would end at 150, past the start of the list.
  DragBy({400, 0});
  EXPECT_EQ(scroll->content->anchoredPosition(), glm::vec2(0, 0)) << "clamped at the first item";

  scroll->SetNormalizedPosition({1, 0});
  EXPECT_NEAR(scroll->content->anchoredPosition().x, -1600.0f, 1e-3f);
  DragBy({-400, 0});
  EXPECT_NEAR(scroll->content->anchoredPosition().x, -1600.0f, 1e-3f) << "clamped at the last";
}

TEST_F(Scrolling, ContentOutsideTheViewIsNotHit) {
  // The view spans x 880 to 1680 on the screen; FarLevel starts where it ends.
  Canvas::ForceUpdateCanvases();
  // FarLevel's own rectangle covers x 1680 to 2080, so this point is inside it and only the view's
  // bounds keep it from being hit.
  EXPECT_EQ(NameAt({1780, 720}), "nothing");
  // Moves the content 200 units left, which puts FarLevel at x 1280 to 1680 on the screen.
  scroll->SetNormalizedPosition({200.0f / 1600.0f, 0});
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(NameAt({1500, 720}), "FarLevel");
}

TEST_F(Scrolling, TheWheelScrollsAListThatOnlyGoesSidewaysAndStopsAtItsEnds) {
  ui.PointerMove({1280, 720});  // over the view
  Input::AddScroll({0, -1});    // one notch towards the player: on to the right
  engine.Step(uitest::kFrame);
  EXPECT_EQ(scroll->content->anchoredPosition(), glm::vec2(-scroll->scrollSensitivity, 0));
  Input::AddScroll({0, 1});
  // Three notches back after one forward would leave the content two notches past its start, hence
  // the clamp.
  Input::AddScroll({0, 2});  // turns between two frames add up
  engine.Step(uitest::kFrame);
  EXPECT_EQ(scroll->content->anchoredPosition(), glm::vec2(0, 0)) << "clamped at the first item";

  ui.PointerMove({100, 100});  // off the view: the wheel is someone else's
  Input::AddScroll({0, -1});
  engine.Step(uitest::kFrame);
  EXPECT_EQ(scroll->content->anchoredPosition(), glm::vec2(0, 0));
}

TEST_F(Scrolling, AnItemIsScrolledIntoViewWithItsMarginAndNoFurther) {
  Canvas::ForceUpdateCanvases();
  const RectTransform& far =
      RectTransform::Of(scroll->content->transform().Children().front()->gameObject());
  // The right edge at 600 plus the margin of 10 has to meet the view's far edge at 400, so the
  // content goes to 400 - 610 = -210.
  scroll->ScrollIntoView(far, 10.0f);
  // FarLevel spans 400 to 600 of the content, the view 400 units: its right edge comes to 390.
  EXPECT_NEAR(scroll->content->anchoredPosition().x, -210.0f, 1e-3f);
  scroll->ScrollIntoView(far, 10.0f);
  EXPECT_NEAR(scroll->content->anchoredPosition().x, -210.0f, 1e-3f) << "already in view";
}

TEST(ScrollingVertically, DraggingUpOnTheScreenMovesTheContentUp) {
  Engine engine;
  UiTestScene ui;
  ui.AddEventSystem();
  RectTransform* view = UiTestScene::Place(ui.AddCanvas("Canvas"), "List", Centred({400, 300}));
  UiTestScene::AddImage(&view->gameObject(), "Background", Stretched());
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->horizontal = false;
  // As wide as the view and 1000 high, hung from the top edge, which leaves 1000 - 300 = 700 units
  // to scroll.
  scroll->content =
      UiTestScene::Place(&view->gameObject(), "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 1000}});
  ui.PointerDown({640, 400});
  ui.PointerMove({640, 370});
  ui.PointerMove({640, 340});
  ui.PointerUp({640, 340});
  // The screen's y falls by 60 while the anchored y rises by 60, as the two axes point opposite
  // ways; at scale 1 pixels equal units. The normalized y is 1 at the top and drops as the list
  // moves on, here to about 0.914.
  EXPECT_EQ(scroll->content->anchoredPosition(), glm::vec2(0, 60));
  EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f - 60.0f / 700.0f, 1e-5f);
}

}  // namespace
}  // namespace platform
