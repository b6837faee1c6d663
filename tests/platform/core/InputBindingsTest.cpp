// The bindings table, the settings file that rebinds it, gamepad axes and fingers, as the window
// layer feeds them and the game reads them through a headless engine.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/app/ControlsFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/InputBindings.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace platform {
namespace {

using A = InputAction;
using K = KeyCode;

// Puts the defaults back after a test that rebinds, and collects what is logged meanwhile.
class BindingsTest : public ::testing::Test {
 protected:
  // Use changes the table that Active and Input::GetAxis read outside this fixture too. A
  // destructor also runs after a failed assertion, which a last line in each test would not.
  ~BindingsTest() override { InputBindings::Use(InputBindings::Defaults()); }

  // Only returns the table. The active one stays as it was until a test passes the result to
  // InputBindings::Use.
  InputBindings LoadFile(const std::string& text) {
    const std::filesystem::path file = folder.path() / ControlsFile::kFileName;
    std::ofstream(file) << text;
    return ControlsFile::Load(file);
  }
  std::string Logged() const { return log.All(); }
  // Holds `key` for one frame and tells whether `action` reads held under `bindings`.
  bool HeldBy(const InputBindings& bindings, K key, A action) {
    // A key set here is read after the next Step, so Held is asked between the two steps. The
    // second step lets the release through, and the next call starts with the key up.
    Input::SetKey(key, true);
    engine.Step(1 / 60.f);
    const bool held = bindings.Held(action);
    Input::SetKey(key, false);
    engine.Step(1 / 60.f);
    return held;
  }

  busline::testsupport::LogCapture log;
  busline::testsupport::TempFolder folder;
  Engine engine;
};

TEST_F(BindingsTest, TheDefaultTableBindsEachActionToItsKeysAndGamepadButtons) {
  const struct {
    A action;
    std::vector<K> keys;
  } table[] = {
      {A::SteerLeft, {K::LeftArrow, K::A}},
      {A::SteerRight, {K::RightArrow, K::D}},
      {A::Throttle, {K::UpArrow, K::W}},
      {A::Brake, {K::DownArrow, K::S}},
      {A::Handbrake, {K::Space, K::GamepadSouth}},
      {A::Horn, {K::H, K::GamepadNorth}},
      {A::Pause, {K::Escape, K::GamepadStart, K::GamepadBack}},
      {A::Camera, {K::C, K::GamepadWest}},
      {A::WalkForward, {K::UpArrow, K::W}},
      {A::WalkLeft, {K::LeftArrow, K::A}},
      {A::StartEngine, {K::E, K::Return, K::GamepadSouth, K::GamepadStart}},
  };
  const InputBindings& bindings = InputBindings::Active();
  // Each key is tried alone, so a row fails when any one of its keys is not bound. A key bound
  // beyond those listed would go unnoticed.
  for (const auto& row : table) {
    for (const K key : row.keys) {
      EXPECT_TRUE(HeldBy(bindings, key, row.action))
          << InputBindings::NameOf(key) << " for " << InputBindings::NameOf(row.action);
    }
  }
  // Guards the loop above, which a Held that answered true to everything would pass.
  EXPECT_FALSE(HeldBy(bindings, K::H, A::Throttle));
}

// The pad's Start both starts the engine and pauses: the control that answers it first uses it up.
TEST_F(BindingsTest, APressUsedUpByOneActionIsNoPressOfAnotherSharingItsKeyUntilTheNextOne) {
  const InputBindings& bindings = InputBindings::Active();
  Input::SetKey(K::GamepadStart, true);
  engine.Step(1 / 60.f);
  // Both must read pressed first, or the false after UsePress would prove nothing.
  ASSERT_TRUE(bindings.Pressed(A::StartEngine) && bindings.Pressed(A::Pause));
  bindings.UsePress(A::StartEngine);
  EXPECT_FALSE(bindings.Pressed(A::Pause));
  EXPECT_TRUE(bindings.Held(A::Pause)) << "the key is still down";
  // The release needs a step of its own. Without it the key would go from down to down and there
  // would be no new press to see.
  Input::SetKey(K::GamepadStart, false);
  engine.Step(1 / 60.f);
  Input::SetKey(K::GamepadStart, true);
  engine.Step(1 / 60.f);
  EXPECT_TRUE(bindings.Pressed(A::Pause)) << "the next press is a press again";
}

TEST_F(BindingsTest, TheWalkingAxesFollowTheBindings) {
  Input::SetKey(K::A, true);
  Input::SetKey(K::W, true);
  engine.Step(1 / 60.f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
  // A and W are still down here. Both axes fall to 0 without another step, so GetAxis looks the
  // bindings up when it is asked instead of keeping a value from the last frame.
  InputBindings::Use(LoadFile(R"({"WalkLeft": "J", "WalkForward": ["I"]})"));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
  Input::SetKey(K::J, true);
  engine.Step(1 / 60.f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
}

TEST_F(BindingsTest, AFileRebindsTheKeysItNamesAndKeepsTheGamepadUnlessItNamesButtons) {
  // Names match in any case, and a single string stands for a list of one.
  const InputBindings bindings = LoadFile(R"({
    "Throttle": ["i", "F5"],
    "horn": "Gamepad East",
    "Handbrake": ["Left Shift", "Gamepad West"]
  })");
  EXPECT_EQ(bindings.binding(A::Throttle).keys, (std::vector<K>{K::I, K::F5}));
  EXPECT_TRUE(bindings.binding(A::Throttle).axis.has_value()) << "the trigger stays";
  // An entry replaces the keyboard keys even when it names none, so H no longer sounds the horn.
  // The pad side differs: Throttle names no pad control and keeps its trigger.
  EXPECT_TRUE(bindings.binding(A::Horn).keys.empty());
  EXPECT_EQ(bindings.binding(A::Horn).buttons, std::vector<K>{K::GamepadEast});
  EXPECT_EQ(bindings.binding(A::Handbrake).buttons, std::vector<K>{K::GamepadWest});
  EXPECT_EQ(bindings.binding(A::Brake).keys, InputBindings::Defaults().binding(A::Brake).keys);
  // Held answers for the table it is called on, so the loaded bindings can be tried without being
  // put in use.
  EXPECT_TRUE(HeldBy(bindings, K::F5, A::Throttle));
  EXPECT_FALSE(HeldBy(bindings, K::W, A::Throttle));
  EXPECT_EQ(Logged(), "");
}

TEST_F(BindingsTest, FaultsInTheFileAreLoggedWithItsNameAndLeaveTheDefaults) {
  const struct {
    const char* text;
    const char* logged;  // part of the message
  } table[] = {
      {R"({"Throtle": ["I"], "Brake": ["K"]})", "no action \"Throtle\""},
      {R"({"Throttle": ["I", "Pedal"]})", "\"Pedal\", which names no key"},
      {R"({"Throttle": [1]})", "must be a key name"},
      {R"({"Throttle": ["I"])", "is not valid JSON"},
      {R"(["Throttle"])", "must be a JSON object"},
      {R"({"Throttle": []})", "\"Throttle\" lists no keys; its default keys stay"},
      {R"({"Throttle": [["I"]]})", "nested deeper than the 2 levels"},
  };
  const InputBindings defaults = InputBindings::Defaults();
  for (const auto& row : table) {
    log.Clear();
    const InputBindings bindings = LoadFile(row.text);
    EXPECT_EQ(bindings.binding(A::Throttle).keys, defaults.binding(A::Throttle).keys) << row.text;
    EXPECT_NE(Logged().find(ControlsFile::kFileName), std::string::npos) << row.text;
    EXPECT_NE(Logged().find(row.logged), std::string::npos) << row.text << "\n" << Logged();
  }
  EXPECT_EQ(LoadFile(R"({"Throtle": ["I"], "Brake": ["K"]})").binding(A::Brake).keys,
            std::vector<K>{K::K})
      << "the good entries of a file with a bad one still count";
}

TEST_F(BindingsTest, WhatAHostileFileNamesIsQuotedCutShortAndEscaped) {
  const std::string longName(5000, 'Q');  // within the size a file may have
  // The doubled backslash puts the JSON escape for a zero byte in the file, so the text itself
  // holds no raw zero and the key name becomes one only when parsed.
  const InputBindings bindings =
      LoadFile("{\"" + longName + "\": [\"I\"], \"Horn\": [\"" + longName + "\", \"\\u0000\"]}");
  EXPECT_EQ(bindings.binding(A::Horn).keys, InputBindings::Defaults().binding(A::Horn).keys);
  EXPECT_NE(Logged().find("(5000 bytes in all)"), std::string::npos) << Logged();
  // The name has 5000 bytes, so a single message quoting it whole would break this limit many
  // times over.
  EXPECT_LT(log.LongestLine(), 400u);
  LoadFile(R"({"Horn": ["\u0000"]})");
  EXPECT_NE(Logged().find("\"\\x00\", which names no key"), std::string::npos) << Logged();
}

TEST_F(BindingsTest, AMissingFileIsTheUsualCaseAndLogsNothing) {
  const InputBindings bindings = ControlsFile::Load(folder.path() / "absent.json");
  EXPECT_EQ(bindings.binding(A::Pause).keys, std::vector<K>{K::Escape});
  EXPECT_EQ(Logged(), "");
}

// The steering rows fit a dead zone of 0.15 with the rest stretched over 0 to 1: 0.575 gives
// (0.575 - 0.15) / (1 - 0.15) = 0.425 / 0.85 = 0.5. Each direction is an action of its own, so a
// stick fully left reads 1 for SteerLeft and 0, not -1, for SteerRight. Forward on the stick is
// the negative end of LeftY.
TEST_F(BindingsTest, StickAndTriggersReadZeroInsideTheDeadZoneAndFullAtTheEnd) {
  const struct {
    GamepadAxis axis;
    float reading;
    A action;
    float expected;
  } table[] = {
      {GamepadAxis::LeftX, 0.1f, A::SteerRight, 0.0f},
      {GamepadAxis::LeftX, -0.15f, A::SteerLeft, 0.0f},
      {GamepadAxis::LeftX, -1.0f, A::SteerLeft, 1.0f},
      {GamepadAxis::LeftX, -1.0f, A::SteerRight, 0.0f},
      {GamepadAxis::LeftX, 0.575f, A::SteerRight, 0.5f},
      {GamepadAxis::RightTrigger, 1.0f, A::Throttle, 1.0f},
      {GamepadAxis::LeftTrigger, 0.05f, A::Brake, 0.0f},
      {GamepadAxis::LeftY, -1.0f, A::WalkForward, 1.0f},
      {GamepadAxis::RightTrigger, -1.0f, A::Throttle, 0.0f},  // a trigger never reads below 0
  };
  const InputBindings& bindings = InputBindings::Active();
  for (const auto& row : table) {
    Input::SetGamepadAxis(row.axis, row.reading);
    engine.Step(1 / 60.f);
    EXPECT_NEAR(bindings.Analog(row.action), row.expected, 1e-5f)
        << InputBindings::NameOf(row.action) << " at " << row.reading;
    // Keeps this row's reading from carrying over into the next one, which may set a different
    // axis.
    Input::ReleaseGamepad();
  }
}

TEST_F(BindingsTest, UnpluggingAGamepadLetsGoOfItsButtonsAndAxes) {
  Input::SetKey(K::GamepadSouth, true);
  Input::SetGamepadAxis(GamepadAxis::RightTrigger, 1.0f);
  engine.Step(1 / 60.f);
  ASSERT_TRUE(InputBindings::Active().Held(A::Handbrake));
  // No release is sent for the button, nor a zero for the trigger, so this one call has to clear
  // both. As with keys, the change is read after the next step.
  Input::ReleaseGamepad();
  engine.Step(1 / 60.f);
  EXPECT_FALSE(InputBindings::Active().Held(A::Handbrake));
  EXPECT_EQ(InputBindings::Active().Value(A::Throttle), 0.0f);
}

// A key given to an action leaves no other action of the same moment of play with it: the one
// that held it takes the place's old key, or gives it up when the place was new, and keeps it
// when it is its only one.
TEST(Assigning, AKeyInUseIsExchangedWithinTheMomentOfPlayItIsPressedIn) {
  using Keys = std::vector<K>;
  // What another action must hold after the assignment. Rows also list actions that must keep
  // their keys, such as the horn when Run takes H, and the loop sorts the two kinds apart with
  // PlayedTogether.
  struct Change {
    A action;
    A other;
    Keys keys;  // of `other` afterwards
  };
  struct Case {
    const char* what;
    A action;
    // Index into the action's keys or, for a pad button, into its buttons. An index just past the
    // end adds a place: the horn has only H, so place 1 with W gives H and W.
    std::size_t place;
    K key;
    bool taken;
    Keys keys;  // of `action` afterwards, of the key's kind
    std::vector<Change> others;
    // The key handed to the actions that lost theirs, or None when nothing was handed over.
    K exchanged;
  };
  const InputBindings defaults = InputBindings::Defaults();
  // In the pause row, Pause shares a moment of play with both SteerLeft and WalkLeft. Each loses
  // LeftArrow and gets Escape in its place, so one assignment can change two other actions. In the
  // row for a new place, the horn has no old key to give, so Throttle shrinks from UpArrow and W
  // to UpArrow.
  const std::vector<Case> cases{
      {"a free key", A::Horn, 0, K::J, true, {K::J}, {}, K::None},
      {"a driving key", A::Horn, 0, K::C, true, {K::C}, {{A::Horn, A::Camera, {K::H}}}, K::H},
      {"walking and driving apart",
       A::Run,
       0,
       K::H,
       true,
       {K::H},
       {{A::Run, A::Horn, {K::H}}},
       K::None},
      {"both moments for the pause",
       A::Pause,
       0,
       K::LeftArrow,
       true,
       {K::LeftArrow},
       {{A::Pause, A::SteerLeft, {K::Escape, K::A}}, {A::Pause, A::WalkLeft, {K::Escape, K::A}}},
       K::Escape},
      {"a new place takes it from one with two",
       A::Horn,
       1,
       K::W,
       true,
       {K::H, K::W},
       {{A::Horn, A::Throttle, {K::UpArrow}}},
       K::None},
      {"an only key stays",
       A::Camera,
       1,
       K::H,
       false,
       {K::C},
       {{A::Camera, A::Horn, {K::H}}},
       K::None},
      {"its own key changes places", A::Throttle, 0, K::W, true, {K::W, K::UpArrow}, {}, K::None},
      {"the engine start shares",
       A::StartEngine,
       0,
       K::H,
       true,
       {K::H, K::Return},
       {{A::StartEngine, A::Horn, {K::H}}},
       K::None},
      {"a pad button",
       A::Handbrake,
       0,
       K::GamepadNorth,
       true,
       {K::GamepadNorth},
       {{A::Handbrake, A::Horn, {K::GamepadSouth}}},
       K::GamepadSouth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each row, so that no row builds on the exchanges of the one before.
    InputBindings bindings = defaults;
    const InputBindings::Assignment done = bindings.Assign(c.action, c.place, c.key);
    EXPECT_EQ(done.taken, c.taken);
    const bool pad = InputBindings::IsGamepadButton(c.key);
    // Keys and pad buttons are exchanged separately, so only the list of the assigned key's kind
    // is compared: giving GamepadNorth to the handbrake hands GamepadSouth to the horn.
    const auto kind = [pad](const InputBindings::Binding& b) { return pad ? b.buttons : b.keys; };
    EXPECT_EQ(kind(bindings.binding(c.action)), c.keys);
    std::vector<A> exchangedWith;
    for (const Change& change : c.others) {
      EXPECT_EQ(kind(bindings.binding(change.other)), change.keys);
      if (InputBindings::PlayedTogether(c.action, change.other)) {
        exchangedWith.push_back(change.other);
      }
    }
    // Compares order as well, so a row's others must be listed in the order Assign reports them. A
    // refusal names its action too: the horn appears here when Camera is denied H.
    EXPECT_EQ(done.others, exchangedWith);
    EXPECT_EQ(done.exchanged, c.exchanged);
    if (!c.taken) {
      // Compares the full table, so a refusal may not leave a half-made change, such as an empty
      // second place for Camera.
      EXPECT_EQ(bindings, defaults) << "a refused key changes nothing";
    }
  }
}

TEST_F(BindingsTest, SavedControlsReadBackAsTheyWereAndTheDefaultsSaveAsNothing) {
  const std::filesystem::path file = folder.path() / ControlsFile::kFileName;
  InputBindings bindings = LoadFile(R"({"Horn": "Gamepad East", "SteerLeft": ["Q"]})");
  bindings.Assign(A::Camera, 1, K::GamepadLeftShoulder);
  bindings.Assign(A::Pause, 0, K::P);
  // C is the camera's key, so the camera takes UpArrow in exchange. It already differs by its
  // shoulder button, so the file holds five entries: Horn, SteerLeft, Camera, Pause and Throttle.
  bindings.Assign(A::Throttle, 0, K::C);
  ASSERT_TRUE(ControlsFile::Save(file, bindings));
  EXPECT_EQ(ControlsFile::Load(file), bindings);
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(file)).size(), 5u)
      << "only what differs from the defaults is written";
  // Saves over the file with five entries, so the empty object below also shows that old entries
  // do not survive.
  ASSERT_TRUE(ControlsFile::Save(file, InputBindings::Defaults()));
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(file)), nlohmann::json::object());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1)
      << "nothing is left beside the file";
  EXPECT_EQ(Logged(), "");
}

// The new file is written beside the old one and moved over it: where it cannot be written,
// the old file stays whole.
TEST_F(BindingsTest, AControlsFileThatCannotBeReplacedKeepsWhatItHadAndSaysSo) {
  const std::filesystem::path file = folder.path() / ControlsFile::kFileName;
  InputBindings horn = InputBindings::Defaults();
  horn.Assign(A::Horn, 0, K::J);
  ASSERT_TRUE(ControlsFile::Save(file, horn));
  std::filesystem::path beside = file;
  // Appends to the file name itself. The / operator would give a path inside the file instead.
  beside += ".new";
  std::filesystem::create_directory(beside);
  // With something in it, the folder can be neither opened as a file nor taken away by a plain
  // remove, so Save cannot clear its own way.
  std::filesystem::create_directory(beside / "held");  // the way stays blocked
  EXPECT_FALSE(ControlsFile::Save(file, InputBindings::Defaults()));
  // The file must still give J for the horn, although the table passed to the failed Save had H.
  EXPECT_EQ(ControlsFile::Load(file), horn);
  EXPECT_NE(Logged().find(file.string() + ": cannot be written"), std::string::npos) << Logged();
}

TEST(KeyNames, MatchSdlsNamesWithoutRegardToCase) {
  EXPECT_EQ(InputBindings::KeyNamed("left shift"), K::LeftShift);
  EXPECT_EQ(InputBindings::KeyNamed("Up"), K::UpArrow);
  EXPECT_EQ(InputBindings::KeyNamed("7"), K::Alpha7);
  EXPECT_EQ(InputBindings::KeyNamed("F12"), K::F12);
  EXPECT_EQ(InputBindings::KeyNamed("Gamepad Start"), K::GamepadStart);
  // A name without a key gives None, while the keypad's Enter is accepted as a second name for
  // Return.
  EXPECT_EQ(InputBindings::KeyNamed("Keypad 5"), K::None);
  EXPECT_EQ(InputBindings::KeyNamed("Keypad Enter"), K::Return);
  EXPECT_EQ(InputBindings::KeyNamed(""), K::None);
  // Goes through the enum by number up to Count, so a key added there without a name fails here.
  // Two keys sharing one name fail as well, since a name leads back to only one of them.
  for (int i = 1; i < static_cast<int>(K::Count); ++i) {
    const auto key = static_cast<K>(i);
    EXPECT_EQ(InputBindings::KeyNamed(InputBindings::NameOf(key)), key) << i << " has no name";
  }
}

TEST(Touches, PhasesFollowTheFingersAndAMouseMadeUpFromAFingerIsNoSecondPointer) {
  Engine engine;
  Input::SetTouch(7, {100, 200}, true);
  Input::SetTouch(8, {900, 600}, true);
  // Sits at the first finger's position, as a mouse made up from that finger would. Counting it
  // would give three pointers below instead of two.
  Input::SetPointer({100, 200}, true, /*fromTouch=*/true);
  engine.Step(1 / 60.f);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::Pointers().size(), 2u);
  EXPECT_TRUE(Input::Pointers()[0].pressedThisFrame);

  Input::SetTouch(7, {130, 210}, true);
  Input::SetTouch(8, {900, 600}, false);
  engine.Step(1 / 60.f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The way since the last step: 130 - 100 across and 210 - 200 down.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, 10));
  // A lifted finger stays in the touch list for one frame so that the game can see it end, but it
  // is already gone from the pointers.
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  ASSERT_EQ(Input::Pointers().size(), 1u);
  EXPECT_FALSE(Input::Pointers()[0].pressedThisFrame);

  // Nothing new is fed in before this step: the finger still down turns Stationary, and the ended
  // one drops out of the list.
  engine.Step(1 / 60.f);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::SetPointer({50, 50}, true);  // a real mouse
  engine.Step(1 / 60.f);
  // The finger that never lifted and the mouse, which comes last.
  EXPECT_EQ(Input::Pointers().size(), 2u);
  EXPECT_EQ(Input::Pointers().back().id, Input::kMousePointerId);
}

}  // namespace
}  // namespace platform
