// The settings' controls page as a player meets it in the menu "Main": rebinding by pressing a
// place and then the new key, a key in use exchanged with a note, the defaults back, the controls
// file kept through the app's keeper, and every menu control within reach of the pad alone.
#include "menu/ControlsPage.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "menu/Main.h"
#include "platform/app/ControlsChoice.h"
#include "platform/app/ControlsFile.h"
#include "platform/core/Input.h"
#include "platform/core/InputBindings.h"
#include "platform/ui/ButtonNavigator.h"
#include "scenes/DrivingSceneFixture.h"
#include "state/SceneTable.h"

namespace busline::scenetest {
namespace {

using platform::InputAction;
using platform::InputBindings;
using K = platform::KeyCode;
using Keys = std::vector<K>;

// Drives the menu's controls page through button presses and key taps, then checks the page's
// captions, the active bindings and the stored file against each other. EnterMenu comes first,
// since Focused and the pad walks read the navigator it finds. ReachedByPad explores the panel on
// show and records where each d-pad tap led; PadTo then steers over that record, so it needs a
// walk of the same panel before it.
class ControlsPageTest : public DrivingSceneFixture {
 protected:
  // The active bindings are static and outlive the fixture, so a key rebound here would still be
  // in force for the next test in the process.
  ~ControlsPageTest() override { InputBindings::Use(InputBindings::Defaults()); }

  Main& EnterMenu() {
    platform::SceneManager::LoadScene(SceneTable::Name(SceneKind::kMenu));
    engine.Step(kFrame);
    engine.Step(kFrame);
    Main* menu = engine.FindObjectOfType<Main>();
    EXPECT_TRUE(menu);
    // The navigator sits on the parent of the main panel, so the same one is followed through the
    // settings, the controls and the exit panel.
    navigator = menu->mainMenu->transform()
                    .parent()
                    ->gameObject()
                    .GetComponent<platform::ButtonNavigator>();
    return *menu;
  }

  // An empty reference counts as off, and so does an object whose parent is hidden.
  static bool On(const platform::Ref<platform::GameObject>& object) {
    return object && object->activeInHierarchy();
  }
  static bool Press(const std::string& path) { return platform::Button::Press(path); }
  static const ControlsPage& Page(const Main& menu) {
    return *menu.controls->GetComponent<ControlsPage>();
  }
  static std::string Note(const Main& menu) { return Page(menu).note->text; }
  // What the page shows in `action`'s row: its keys' places, then its pad buttons'.
  static std::vector<std::string> Row(const Main& menu, InputAction action) {
    // Rows are indexed by the action's enum value. Within a row, 0 and 1 are the keys' places and
    // 2 and 3 the pad buttons'.
    std::vector<std::string> shown;
    for (const auto& caption : Page(menu).rows[static_cast<std::size_t>(action)]) {
      shown.push_back(caption->text);
    }
    return shown;
  }

  // "nothing" serves as a name of its own, so a walk that starts without focus can record moves
  // from there too.
  std::string Focused() const {
    return navigator->focused() ? navigator->focused()->path() : "nothing";
  }

  // Every control the d-pad takes the focus to on what is shown now, starting where the focus
  // is: each direction is tried from each control found, going back over the moves seen to one
  // with a direction not yet tried.
  std::set<std::string> ReachedByPad() {
    // Moves recorded on another panel would send the walk along ways that do not exist on this
    // one.
    moves.clear();
    std::set<std::string> reached;
    // Counts rounds, not single taps: a round tries one new direction or replays a whole way. The
    // 58 controls of the controls page have 232 directions, so with at most one replay before each
    // the walk stays far below the limit.
    for (int taps = 0; taps < 4000; ++taps) {
      const std::string at = Focused();
      reached.insert(at);
      // A first visit creates the entry with all four directions unset, which means untried.
      std::array<std::optional<std::string>, 4>& from = moves[at];
      std::size_t untried = 0;
      while (untried < from.size() && from[untried]) {
        ++untried;
      }
      if (untried < from.size()) {
        Tap(kDpad[untried]);
        // A tap that leaves the focus where it was is recorded as a move to the same control, so
        // it is not tried again.
        from[untried] = Focused();
        continue;
      }
      const std::optional<std::vector<std::size_t>> way =
          WayTo(at, [this](const std::string& control) {
            const auto seen = moves.find(control);
            return seen == moves.end() || std::any_of(seen->second.begin(), seen->second.end(),
                                                      [](const auto& move) { return !move; });
          });
      // Every control that can be got to from here has all its directions tried, so the walk is
      // over.
      if (!way) {
        return reached;
      }
      for (const std::size_t direction : *way) {
        Tap(kDpad[direction]);
      }
    }
    ADD_FAILURE() << "the walk did not end";
    return reached;
  }

  // Moves the focus to `control` on the d-pad alone, over the moves ReachedByPad saw.
  bool PadTo(const std::string& control) {
    // WayTo does not answer with its start, so asking for the control that already has the focus
    // gives false.
    const auto way = WayTo(Focused(), [&control](const std::string& c) { return c == control; });
    if (!way) {
      return false;
    }
    for (const std::size_t direction : *way) {
      Tap(kDpad[direction]);
    }
    return Focused() == control;
  }

  static std::set<std::string> Reachable() {
    std::set<std::string> paths;
    for (const platform::Button* button : platform::ButtonNavigator::Reachable()) {
      paths.insert(button->path());
    }
    return paths;
  }

  // Declared before the keeper, which is built from it: members are initialised in this order.
  const std::filesystem::path file = folder.path() / platform::ControlsFile::kFileName;
  const platform::ControlsChoice keeper{file};
  const platform::ButtonNavigator* navigator = nullptr;

 private:
  // A direction's number in the recorded moves and ways is its index here: 0 up, 1 down, 2 left, 3
  // right.
  static constexpr std::array<K, 4> kDpad{K::GamepadDpadUp, K::GamepadDpadDown, K::GamepadDpadLeft,
                                          K::GamepadDpadRight};

  // The directions from `start` to the nearest control that `wanted`, over the moves seen.
  template <class Wanted>
  std::optional<std::vector<std::size_t>> WayTo(const std::string& start, Wanted wanted) const {
    // A breadth-first search; the map holds the way to each control found and also marks it as
    // found. If down leads from A to B and right from B to C, the way to C is {1, 3}.
    std::map<std::string, std::vector<std::size_t>> ways{{start, {}}};
    std::deque<std::string> open{start};
    while (!open.empty()) {
      const std::string at = open.front();
      open.pop_front();
      if (at != start && wanted(at)) {
        return ways[at];
      }
      const auto seen = moves.find(at);
      if (seen == moves.end()) {
        continue;
      }
      for (std::size_t direction = 0; direction < seen->second.size(); ++direction) {
        const std::optional<std::string>& to = seen->second[direction];
        // Skips untried directions and controls already found, whose earlier way is at least as
        // short.
        if (to && !ways.contains(*to)) {
          ways[*to] = ways[at];
          ways[*to].push_back(direction);
          open.push_back(*to);
        }
      }
    }
    return std::nullopt;
  }

  // For each control's path, the control each direction led to, or unset if not yet tried.
  std::map<std::string, std::array<std::optional<std::string>, 4>> moves;
};

TEST_F(ControlsPageTest, APressedPlaceTakesTheNextKeyAndTheGamePlaysItAtOnceAndKeepsIt) {
  const Main& menu = EnterMenu();
  ASSERT_TRUE(Press("Main/mainMenu/Settings"));
  ASSERT_TRUE(Press("Main/settings/Controls"));
  ASSERT_TRUE(On(menu.controls));
  EXPECT_FALSE(On(menu.settings));
  EXPECT_EQ(Row(menu, InputAction::Horn), (std::vector<std::string>{"H", "-", "Pad Y", "-"}));
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before a change";

  ASSERT_TRUE(Press("Main/controls/Horn/Key1"));
  EXPECT_EQ(Row(menu, InputAction::Horn)[0], "...");
  Tap(K::J);
  EXPECT_EQ(Row(menu, InputAction::Horn), (std::vector<std::string>{"J", "-", "Pad Y", "-"}));
  EXPECT_EQ(Note(menu), "Horn: J");
  // Held across the step, unlike Tap, which lets go before the frame runs and would leave nothing
  // for Held to see.
  platform::Input::SetKey(K::J, true);
  engine.Step(kFrame);
  EXPECT_TRUE(InputBindings::Active().Held(InputAction::Horn)) << "played from the next frame";
  platform::Input::SetKey(K::J, false);
  engine.Step(kFrame);
  EXPECT_EQ(platform::ControlsFile::Load(file), InputBindings::Active());

  // Camera gives up C for J, and Horn, which had only J, gets C in exchange, so neither is left
  // without a key.
  ASSERT_TRUE(Press("Main/controls/Camera/Key1"));
  Tap(K::J);
  EXPECT_EQ(InputBindings::Active().binding(InputAction::Camera).keys, Keys{K::J});
  EXPECT_EQ(InputBindings::Active().binding(InputAction::Horn).keys, Keys{K::C});
  EXPECT_EQ(Note(menu), "Camera: J (Horn had it and now has C)");

  // Camera's second place is empty, so there is nothing to hand Horn for its only key, and the
  // change is refused.
  ASSERT_TRUE(Press("Main/controls/Camera/Key2"));
  Tap(K::C);
  EXPECT_EQ(Note(menu), "C is the only key of Horn: give it another first");
  EXPECT_EQ(InputBindings::Active().binding(InputAction::Camera).keys, Keys{K::J});

  // Return is a key like another here: the page takes it before the menu's focus does.
  ASSERT_TRUE(Press("Main/controls/Horn/Key2"));
  Tap(K::Return);
  EXPECT_EQ(InputBindings::Active().binding(InputAction::Horn).keys, (Keys{K::C, K::Return}));
  EXPECT_TRUE(On(menu.controls));

  ASSERT_TRUE(Press("Main/controls/Horn/Key1"));
  Tap(K::Escape);
  EXPECT_TRUE(On(menu.controls)) << "Esc cancels the wait, not the page";
  EXPECT_EQ(Note(menu), "Horn keeps its keys");
  EXPECT_EQ(Row(menu, InputAction::Horn)[0], "C");
  EXPECT_EQ(platform::ControlsFile::Load(file), InputBindings::Active());

  ASSERT_TRUE(Press("Main/controls/Reset"));
  EXPECT_EQ(InputBindings::Active(), InputBindings::Defaults());
  EXPECT_EQ(Row(menu, InputAction::Horn)[0], "H");
  EXPECT_EQ(platform::ControlsFile::Load(file), InputBindings::Defaults());

  // With no place waiting for a key, Esc now leaves the page.
  Tap(K::Escape);
  EXPECT_FALSE(On(menu.controls));
  EXPECT_TRUE(On(menu.settings)) << "Back leads to the settings";
}

TEST_F(ControlsPageTest, AChangeTheFileCannotTakeHoldsForTheRunAndSaysSo) {
  const Main& menu = EnterMenu();
  // A folder with something in it takes the controls file's name plus ".new", which makes the save
  // fail; a plain remove would not clear it.
  std::filesystem::path beside = file;
  beside += ".new";
  std::filesystem::create_directories(beside / "held");
  ASSERT_TRUE(Press("Main/mainMenu/Settings"));
  ASSERT_TRUE(Press("Main/settings/Controls"));
  ASSERT_TRUE(Press("Main/controls/Horn/Key1"));
  Tap(K::J);
  EXPECT_EQ(InputBindings::Active().binding(InputAction::Horn).keys, Keys{K::J});
  EXPECT_EQ(Note(menu),
            "Horn: J. It holds until the game ends: the controls file cannot be written");
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ControlsPageTest, ThePadAloneReachesEveryMenuControlAndRebindsItsButtons) {
  const Main& menu = EnterMenu();
  EXPECT_EQ(ReachedByPad(), Reachable());
  ASSERT_TRUE(PadTo("Main/mainMenu/Settings"));
  Tap(K::GamepadSouth);
  ASSERT_TRUE(On(menu.settings));
  // Each panel is walked afresh, which also records the moves the next PadTo needs.
  EXPECT_EQ(ReachedByPad(), Reachable());
  ASSERT_TRUE(PadTo("Main/settings/Controls"));
  Tap(K::GamepadSouth);
  ASSERT_TRUE(On(menu.controls));
  const std::set<std::string> page = Reachable();
  // 14 actions with two key and two pad places each make 56, and the two buttons bring it to 58.
  EXPECT_EQ(page.size(), 14u * 4u + 2u) << "every place, Reset and Back";
  EXPECT_EQ(ReachedByPad(), page);

  ASSERT_TRUE(PadTo("Main/controls/Horn/Pad1"));
  Tap(K::GamepadSouth);
  EXPECT_EQ(Row(menu, InputAction::Horn)[2], "...");
  Tap(K::GamepadEast);  // any button binds a pad place, B too
  EXPECT_EQ(InputBindings::Active().binding(InputAction::Horn).buttons, Keys{K::GamepadEast});
  EXPECT_EQ(Focused(), "Main/controls/Horn/Pad1") << "the focus stays on the place";
  // Horn holds B and Camera X at this point; taking B for Camera hands X to Horn, the same
  // exchange as with keys.
  ASSERT_TRUE(PadTo("Main/controls/Camera/Pad1"));
  Tap(K::GamepadSouth);
  Tap(K::GamepadEast);
  EXPECT_EQ(InputBindings::Active().binding(InputAction::Horn).buttons, Keys{K::GamepadWest});
  EXPECT_EQ(Note(menu), "Camera: Pad B (Horn had it and now has Pad X)");
  ASSERT_TRUE(PadTo("Main/controls/Camera/Key1"));
  Tap(K::GamepadSouth);
  Tap(K::GamepadEast);
  EXPECT_EQ(Note(menu), "Camera keeps its keys") << "B backs out of a key's place";

  // With nothing waiting, B goes back one panel a tap: from the controls to the settings, then out
  // of the settings.
  Tap(K::GamepadEast);
  EXPECT_TRUE(On(menu.settings));
  Tap(K::GamepadEast);
  EXPECT_FALSE(On(menu.settings));
  Tap(K::GamepadStart);
  ASSERT_TRUE(On(menu.exitPanel));
  EXPECT_EQ(ReachedByPad(), Reachable());
  Tap(K::GamepadEast);
  EXPECT_FALSE(On(menu.exitPanel));
}

}  // namespace
}  // namespace busline::scenetest
