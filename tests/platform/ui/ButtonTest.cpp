// Buttons pressed by their stable paths, their click actions, and the fill amount of bars.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/UiTestScene.h"

namespace platform {
namespace {

using uitest::Centred;
using uitest::Stretched;
using uitest::UiTestScene;
using Paths = std::vector<std::string>;

GameObject* Panel(GameObject* parent, std::string name) {
  return &UiTestScene::Place(parent, std::move(name), Stretched())->gameObject();
}

// Main ─ mainMenu ─ Play
//      ├ modesMenu (inactive) ─ Settings
//      ├ modesMenu (an empty backdrop)
//      └ modesMenu ─ Career, Parking (not interactable), locked (inactive) ─ Night
// Each button has a place of its own, so that none covers another.
class PressingByPath : public ::testing::Test {
 protected:
  PressingByPath() {
    canvas = ui.AddCanvas("Main");
    mainMenu = Panel(canvas, "mainMenu");
    UiTestScene::AddButton(mainMenu, "Play", Centred({100, 50}, {0, 200}), playClicks);
    GameObject* hiddenModes = Panel(canvas, "modesMenu");
    UiTestScene::AddButton(hiddenModes, "Settings", Centred({100, 50}, {0, -200}), otherClicks);
    hiddenModes->SetActive(false);
    Panel(canvas, "modesMenu");
    GameObject* modes = Panel(canvas, "modesMenu");
    career = UiTestScene::AddButton(modes, "Career", Centred({100, 50}, {-200, 0}), careerClicks);
    parking = UiTestScene::AddButton(modes, "Parking", Centred({100, 50}, {200, 0}), otherClicks);
    parking->interactable = false;
    GameObject* locked = Panel(modes, "locked");
    UiTestScene::AddButton(locked, "Night", Centred({100, 50}), otherClicks);
    locked->SetActive(false);
  }

  int playClicks = 0, careerClicks = 0, otherClicks = 0;
  Engine engine;
  UiTestScene ui;
  GameObject* canvas;
  GameObject* mainMenu;
  Button* career;
  Button* parking;
};

TEST_F(PressingByPath, PressesTheActiveButtonAtThePathOnce) {
  EXPECT_EQ(Button::Find("Main/modesMenu/Career"), career)
      << "neither an inactive nor an empty modesMenu of the same name hides the real one";
  EXPECT_EQ(career->path(), "Main/modesMenu/Career");
  EXPECT_TRUE(Button::Press("Main/modesMenu/Career"));
  EXPECT_TRUE(Button::Press("Main/mainMenu/Play"));
  EXPECT_EQ(careerClicks, 1);
  EXPECT_EQ(playClicks, 1);
}

TEST_F(PressingByPath, RefusesWhatAPlayerCouldNotPress) {
  const char* refused[] = {
      "Main/modesMenu/Settings",      // only under an inactive object
      "Main/modesMenu/locked/Night",  // inactive parent
      "Main/modesMenu/Parking",       // not interactable
      "Main/modesMenu/Nowhere",      "Other/mainMenu/Play", "Main", "", "Main//Play",
  };
  for (const char* path : refused) {
    EXPECT_FALSE(Button::Press(path)) << path;
  }
  EXPECT_EQ(otherClicks, 0);
  EXPECT_EQ(Button::Find("Main/modesMenu/Parking"), parking) << "found, but not pressable";

  career->SetEnabled(false);
  EXPECT_EQ(Button::Find("Main/modesMenu/Career"), nullptr);
  canvas->SetActive(false);
  EXPECT_EQ(Button::Find("Main/mainMenu/Play"), nullptr);
}

TEST_F(PressingByPath, ListsThePressableButtonsAsTheUiChanges) {
  EXPECT_EQ(Button::ActiveButtonPaths(), (Paths{"Main/mainMenu/Play", "Main/modesMenu/Career"}));
  mainMenu->SetActive(false);
  parking->interactable = true;
  EXPECT_EQ(Button::ActiveButtonPaths(),
            (Paths{"Main/modesMenu/Career", "Main/modesMenu/Parking"}));
  canvas->SetActive(false);
  EXPECT_TRUE(Button::ActiveButtonPaths().empty());
}

// A press by path is a tap at the button's centre: what lies over that point, or a centre off
// the screen, makes it miss as a finger would; the button's own label does not.
TEST_F(PressingByPath, MissesAButtonCoveredAtItsCentreOrOffTheScreen) {
  UiTestScene::Place(&career->gameObject(), "Label", Stretched())
      ->gameObject()
      .AddComponent<Text>();
  GameObject* shade =
      &UiTestScene::AddImage(ui.AddCanvas("Popup", 1), "Shade", Stretched())->gameObject();
  EXPECT_FALSE(Button::Press("Main/modesMenu/Career")) << "a panel shown this frame covers it";
  EXPECT_EQ(Button::ActiveButtonPaths(), Paths{});
  EXPECT_FALSE(career->Pressable());

  shade->GetComponent<Image>()->raycastTarget = false;
  EXPECT_TRUE(Button::Press("Main/modesMenu/Career")) << "a shade that lets the pointer through";
  shade->SetActive(false);
  EXPECT_EQ(careerClicks, 1);

  career->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition(
      {-700, 0});  // centre left of x = 0
  EXPECT_FALSE(Button::Press("Main/modesMenu/Career"));
  EXPECT_EQ(Button::ActiveButtonPaths(), Paths{"Main/mainMenu/Play"});
  EXPECT_EQ(careerClicks, 1);
}

// The ride board rebinds a button from inside a click: remove every action, add a new one.
TEST(ButtonActions, RemoveAllListenersLeavesOnlyActionsAddedAfterIt) {
  std::vector<std::string> calls;
  Engine engine;
  UiTestScene ui;
  int unused = 0;
  Button* cancel = UiTestScene::AddButton(ui.AddCanvas("Board"), "Cancel", {}, unused);
  cancel->onClick.RemoveAllListeners();
  cancel->onClick.AddListener([&] {
    calls.push_back("first");
    cancel->onClick.RemoveAllListeners();
    cancel->onClick.AddListener([&] { calls.push_back("rebound"); });
  });
  cancel->onClick.AddListener([&] { calls.push_back("second"); });

  EXPECT_TRUE(Button::Press("Board/Cancel"));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}))
      << "a change made by an action takes effect from the next click";
  EXPECT_TRUE(Button::Press("Board/Cancel"));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "rebound"}));
  EXPECT_EQ(cancel->onClick.listenerCount(), 1u);
  EXPECT_EQ(unused, 0);
}

TEST(FillAmount, IsClampedToZeroToOne) {
  Engine engine;
  UiTestScene ui;
  Image* bar = UiTestScene::AddImage(ui.AddCanvas("Hud"), "Bar", {});
  bar->type = ImageType::Filled;
  const std::pair<float, float> cases[] = {{-0.5f, 0.0f},
                                           {0.3f, 0.3f},
                                           {1.7f, 1.0f},
                                           {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                           {std::numeric_limits<float>::infinity(), 1.0f}};
  for (auto [set, read] : cases) {
    bar->SetFillAmount(set);
    EXPECT_EQ(bar->fillAmount(), read) << set;
  }
  // A bar raised in steps of 0.01 ends at exactly 1, however the steps round.
  bar->SetFillAmount(0.0f);
  int steps = 0;
  while (bar->fillAmount() != 1.0f && steps < 200) {
    bar->SetFillAmount(bar->fillAmount() + 0.01f);
    ++steps;
  }
  EXPECT_EQ(bar->fillAmount(), 1.0f);
  EXPECT_LE(steps, 101);
}

}  // namespace
}  // namespace platform
