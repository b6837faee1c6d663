// Layout of anchored rectangles on a scaled canvas, positions read in a scroll view's space, and
// the frame's layout, which passes over hidden panels until they are shown and is kept while
// nothing under the canvas changes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTestScene.h"

namespace platform {
namespace {

using uitest::Centred;
using uitest::kFrame;
using uitest::Placement;
using uitest::Stretched;
using uitest::UiTestScene;

// Checks where anchored rectangles land in world, own and canvas space, and how a canvas scales
// its reference resolution to the screen. Tests place rectangles through UiTestScene, run
// Canvas::ForceUpdateCanvases so that transforms catch up with the values, and compare the results
// here, as a lower-left corner and a size, to within a thousandth of a unit. The last test feeds
// such positions back into a scroll view's content to bring a chosen item to its corner.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
  EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3f);
  EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3f);
}

// A placement lists the lower and upper anchors as fractions of the parent, the pivot as a
// fraction of the rectangle, the size added to the span between the anchors, and the pivot's
// offset from its anchor point.
struct LayoutCase {
  // Becomes part of the generated test's name, so it must be unique and made of letters and
  // digits.
  const char* name;
  Placement placement;
  Rect world;  // screen pixels, origin bottom-left
  // The corner is minus the pivot times the size: a pivot of (0, 1) on 200 by 100 gives (0, -100).
  Rect own;    // in the object's own space, origin at the pivot
};

class AnchoredLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(AnchoredLayout, PlacesTheRectInItsParentOnA1280By720Canvas) {
  const LayoutCase& c = GetParam();
  Engine engine;
  UiTestScene ui;
  RectTransform* rect = UiTestScene::Place(ui.AddCanvas("Canvas"), "Panel", c.placement);
  Canvas::ForceUpdateCanvases();
  ExpectRect(rect->worldRect(), c.world);
  ExpectRect(rect->rect(), c.own);
  // Unscaled canvas: canvas space is world space moved to the screen's centre.
  ExpectRect(rect->canvasRect(), Rect{c.world.min - glm::vec2(640.0f, 360.0f), c.world.size});
}

// In topRightCorner the anchor is (1280, 720) and the offset puts the pivot at (1270, 710). The
// pivot is the rectangle's own top-right corner, so taking off 100 by 50 gives (1170, 660). In
// stretchedWithInsets the width is 1280 - 20 = 1260, which leaves 10 on either side.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchoredLayout,
    ::testing::Values(
        LayoutCase{"stretched", Stretched(), {{0, 0}, {1280, 720}}, {{-640, -360}, {1280, 720}}},
        LayoutCase{"stretchedWithInsets",
                   {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}},
                   {{10, 20}, {1260, 680}},
                   {{-630, -340}, {1260, 680}}},
        LayoutCase{
            "centred", Centred({200, 100}), {{540, 310}, {200, 100}}, {{-100, -50}, {200, 100}}},
        LayoutCase{"centredWithTopLeftPivot",
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {200, 100}, {10, -10}},
                   {{650, 250}, {200, 100}},
                   {{0, -100}, {200, 100}}},
        LayoutCase{"topRightCorner",
                   {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}},
                   {{1170, 660}, {100, 50}},
                   {{-100, -50}, {100, 50}}},
        LayoutCase{"bottomLeftCorner",
                   {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {5, 5}},
                   {{5, 5}, {100, 50}},
                   {{0, 0}, {100, 50}}},
        LayoutCase{"topBar",
                   {{0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}},
                   {{0, 640}, {1280, 80}},
                   {{-640, -80}, {1280, 80}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Layout, NestedRectsAndPlainGroupsFollowTheirParents) {
  Engine engine;
  UiTestScene ui;
  GameObject* canvas = ui.AddCanvas("Canvas");
  RectTransform* panel = UiTestScene::Place(canvas, "Panel", Centred({200, 100}));
  RectTransform* inset =
      UiTestScene::Place(&panel->gameObject(), "Inset", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}});
  // An object without a RectTransform hands its parent's rectangle on.
  GameObject* group = GameObject::Create("Group", &canvas->transform());
  RectTransform* filler = UiTestScene::Place(group, "Filler", Stretched());
  Canvas::ForceUpdateCanvases();
  ExpectRect(inset->worldRect(), Rect{{545, 315}, {190, 90}});
  ExpectRect(filler->worldRect(), Rect{{0, 0}, {1280, 720}});

  panel->SetAnchoredPosition({100, 0});
  EXPECT_NEAR(inset->worldRect().min.x, 545.0f, 1e-3f) << "the transform waits for the layout";
  EXPECT_NEAR(inset->rect().size.x, 190.0f, 1e-3f) << "the size follows the values at once";
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(inset->worldRect().min.x, 645.0f, 1e-3f);
}

// A screen size in pixels, a matching weight and the scale factor they should give against a
// reference of 1280 by 720.
struct ScaleCase {
  glm::vec2 screen;
  // At 0 the scale follows the width's ratio, at 1 the height's. In between the two are blended
  // geometrically: on 1280 by 1440 the ratios are 1 and 2, and a weight of 0.5 gives the square
  // root of 2, not 1.5.
  float match;
  float scale;
};

TEST(Layout, CanvasScalesTheReferenceResolutionToTheScreen) {
  const ScaleCase cases[] = {
      {{1280, 720}, 0.0f, 1.0f},
      {{2560, 1440}, 0.0f, 2.0f},
      {{1280, 1440}, 0.0f, 1.0f},
      {{1280, 1440}, 1.0f, 2.0f},
      {{1280, 1440}, 0.5f, std::sqrt(2.0f)},
      {{640, 360}, 0.5f, 0.5f},
  };
  for (const ScaleCase& c : cases) {
    // A fresh engine and scene for each case, so no canvas is carried over to the next screen
    // size.
    Engine engine;
    UiTestScene ui(c.screen);
    GameObject* canvasObject = ui.AddCanvas("Canvas");
    auto* canvas = canvasObject->GetComponent<Canvas>();
    canvas->matchWidthOrHeight = c.match;
    RectTransform* fill = UiTestScene::Place(canvasObject, "Fill", Stretched());
    RectTransform* box = UiTestScene::Place(canvasObject, "Box", Centred({200, 100}));
    Canvas::ForceUpdateCanvases();
    SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    ExpectRect(fill->worldRect(), Rect{{0, 0}, c.screen});
    // At a scale of 2 on 2560 by 1440, the centre (1280, 720) less (200, 100) gives a corner of
    // (1080, 620) and a size of 400 by 200.
    ExpectRect(box->worldRect(),
               Rect{c.screen * 0.5f - glm::vec2(100, 50) * c.scale, glm::vec2(200, 100) * c.scale});
    // Canvas space is measured in reference units from the centre, so the scale drops out.
    ExpectRect(box->canvasRect(), Rect{{-100, -50}, {200, 100}});
  }
}

TEST(Layout, ABadScreenOrReferenceSizeFallsBackToUsableValues) {
  Engine engine;
  UiTestScene ui;
  // One zero dimension is enough for the whole size to be refused.
  Canvas::SetScreenSize({0, 720});
  EXPECT_EQ(Canvas::screenSize(), glm::vec2(1280, 720));
  auto* canvas = ui.AddCanvas("Canvas")->GetComponent<Canvas>();
  // A ratio to a zero reference has no usable value. With a factor of 1, canvas units equal pixels
  // and the canvas is as large as the screen.
  canvas->referenceResolution = {0, 0};
  EXPECT_EQ(canvas->scaleFactor(), 1.0f);
  EXPECT_EQ(canvas->size(), glm::vec2(1280, 720));
}

// The level list is scrolled so that a chosen level sits where the content is anchored: the
// scroll view's top-left corner. It holds at any canvas scale, since it works in local spaces.
TEST(Layout, SnappingAScrollViewToAnItemPutsTheItemAtTheContentsAnchor) {
  for (const glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(2560, 1440)}) {
    Engine engine;
    UiTestScene ui(screen);
    GameObject* canvas = ui.AddCanvas("Canvas");
    RectTransform* scroller = UiTestScene::Place(canvas, "Scroller", Centred({400, 300}, {50, 0}));
    scroller->gameObject().AddComponent<ScrollRect>();
    const Placement topLeft{{0, 1}, {0, 1}, {0, 1}, {2000, 300}, {0, 0}};
    RectTransform* content = UiTestScene::Place(&scroller->gameObject(), "Content", topLeft);
    RectTransform* target = nullptr;
    for (int i = 0; i < 10; ++i) {
      RectTransform* level = UiTestScene::Place(
          &content->gameObject(), "Level" + std::to_string(i),
          {{0, 1}, {0, 1}, {0, 1}, {180, 280}, {200.0f * static_cast<float>(i), 0}});
      target = i == 6 ? level : target;
    }

    Canvas::ForceUpdateCanvases();
    const Transform& view = scroller->transform();
    const glm::vec3 contentAt = view.InverseTransformPoint(content->transform().position());
    const glm::vec3 targetAt = view.InverseTransformPoint(target->transform().position());
    content->SetAnchoredPosition(glm::vec2(contentAt) - glm::vec2(targetAt));
    Canvas::ForceUpdateCanvases();

    SCOPED_TRACE(::testing::Message() << "screen " << screen.x);
    const glm::vec3 landed = view.InverseTransformPoint(target->transform().position());
    EXPECT_NEAR(landed.x, -200.0f, 1e-2f);
    EXPECT_NEAR(landed.y, 150.0f, 1e-2f);
    ExpectRect(target->RectInSpaceOf(view), Rect{{-200, -130}, {180, 280}});
  }
}

// A HUD holds many hidden panels: the frame's layout leaves them be, yet a panel shown is laid
// out (and drawn where it belongs) in the frame that shows it, and an explicit layout still
// places what is hidden.
TEST(Layout, TheFramesLayoutPassesOverHiddenPanelsUntilTheyAreShown) {
  Engine engine;
  UiTestScene ui;
  GameObject* canvas = ui.AddCanvas("Canvas");
  RectTransform* panel = UiTestScene::Place(canvas, "Panel", Centred({200, 100}));
  RectTransform* inside = UiTestScene::Place(&panel->gameObject(), "Inside", Centred({20, 10}));
  inside->gameObject().AddComponent<Image>();
  engine.Step(kFrame);
  panel->gameObject().SetActive(false);
  panel->SetAnchoredPosition({300.0f, 0.0f});
  engine.Step(kFrame);
  EXPECT_NEAR(inside->worldRect().center().x, 640.0f, 1e-3f) << "hidden: not laid out again";
  EXPECT_TRUE(canvas->GetComponent<Canvas>()->drawList().empty());

  panel->gameObject().SetActive(true);
  engine.Step(kFrame);
  EXPECT_NEAR(inside->worldRect().center().x, 940.0f, 1e-3f);
  ASSERT_EQ(canvas->GetComponent<Canvas>()->drawList().size(), 1u);
  EXPECT_NEAR(canvas->GetComponent<Canvas>()->drawList().front().worldRect.center().x, 940.0f,
              1e-3f);

  panel->gameObject().SetActive(false);
  panel->SetAnchoredPosition({-300.0f, 0.0f});
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(inside->worldRect().center().x, 340.0f, 1e-3f) << "an explicit layout places all";
}

// A layout is kept while nothing under its canvas changes: each change below shows in the draw
// list all the same.
TEST(Layout, EachKindOfChangeUnderACanvasIsLaidOutAgain) {
  struct Ui {
    RectTransform* panel;
    RectTransform* other;  // a second panel 300 to the right
    RectTransform* box;    // 20 × 10, drawn, in the middle of `panel`
  };
  struct Change {
    const char* name;
    std::function<void(Ui&)> apply;
    std::optional<Rect> drawn;  // the box's draw item after the change; none: not drawn
  };
  const Change changes[] = {
      {"size",
       [](Ui& ui) {
         ui.box->SetSizeDelta({40, 10});
       },
       Rect{{620, 355}, {40, 10}}},
      {"anchors",
       [](Ui& ui) {
         ui.box->SetAnchorMin({0, 0.5f});
         ui.box->SetAnchorMax({0, 0.5f});
       },
       Rect{{530, 355}, {20, 10}}},
      {"scaledParent", [](Ui& ui) { ui.panel->transform().SetLocalScale(glm::vec3(2.0f)); },
       Rect{{620, 350}, {40, 20}}},
      {"reparented", [](Ui& ui) { ui.box->transform().SetParent(&ui.other->transform(), false); },
       Rect{{930, 355}, {20, 10}}},
      {"screen",
       [](Ui&) {
         Canvas::SetScreenSize({2560, 1440});
       },
       Rect{{1260, 710}, {40, 20}}},
      {"graphicOff", [](Ui& ui) { ui.box->gameObject().GetComponent<Image>()->SetEnabled(false); },
       std::nullopt},
      {"hidden", [](Ui& ui) { ui.box->gameObject().SetActive(false); }, std::nullopt},
      {"destroyed", [](Ui& ui) { Object::Destroy(&ui.box->gameObject()); }, std::nullopt},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    Engine engine;
    UiTestScene screen;
    GameObject* canvas = screen.AddCanvas("Canvas");
    Ui ui{UiTestScene::Place(canvas, "Panel", Centred({200, 100})),
          UiTestScene::Place(canvas, "Other", Centred({200, 100}, {300, 0})), nullptr};
    ui.box =
        &UiTestScene::AddImage(&ui.panel->gameObject(), "Box", Centred({20, 10}))->rectTransform();
    engine.Step(kFrame);
    engine.Step(kFrame);
    change.apply(ui);
    engine.Step(kFrame);
    engine.Step(kFrame);  // a destroy takes effect at the end of the first
    const auto& drawn = canvas->GetComponent<Canvas>()->drawList();
    if (!change.drawn) {
      EXPECT_TRUE(drawn.empty());
      continue;
    }
    ASSERT_EQ(drawn.size(), 1u);
    ExpectRect(drawn.front().worldRect, *change.drawn);
  }
}

}  // namespace
}  // namespace platform
