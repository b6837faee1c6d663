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
  ~BindingsTest() override { InputBindings::Use(InputBindings::Defaults()); }

  InputBindings LoadFile(const std::string& text) {
    const std::filesystem::path file = folder.path() / ControlsFile::kFileName;
    std::ofstream(file) << text;
    return ControlsFile::Load(file);
  }
  std::string Logged() const { return log.All(); }
  // Holds `key` for one frame and tells whether `action` reads held under `bindings`.
  bool HeldBy(const InputBindings& bindings, K key, A action) {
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
  for (const auto& row : table) {
    for (const K key : row.keys) {
      EXPECT_TRUE(HeldBy(bindings, key, row.action))
          << InputBindings::NameOf(key) << " for " << InputBindings::NameOf(row.action);
    }
  }
  EXPECT_FALSE(HeldBy(bindings, K::H, A::Throttle));
}

// The pad's Start both starts the engine and pauses: the control that answers it first uses it up.
TEST_F(BindingsTest, APressUsedUpByOneActionIsNoPressOfAnotherSharingItsKeyUntilTheNextOne) {
  const InputBindings& bindings = InputBindings::Active();
  Input::SetKey(K::GamepadStart, true);
  engine.Step(1 / 60.f);
  ASSERT_TRUE(bindings.Pressed(A::StartEngine) && bindings.Pressed(A::Pause));
  bindings.UsePress(A::StartEngine);
  EXPECT_FALSE(bindings.Pressed(A::Pause));
  EXPECT_TRUE(bindings.Held(A::Pause)) << "the key is still down";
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
  InputBindings::Use(LoadFile(R"({"WalkLeft": "J", "WalkForward": ["I"]})"));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
  Input::SetKey(K::J, true);
  engine.Step(1 / 60.f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
}

TEST_F(BindingsTest, AFileRebindsTheKeysItNamesAndKeepsTheGamepadUnlessItNamesButtons) {
  const InputBindings bindings = LoadFile(R"({
    "Throttle": ["i", "F5"],
    "horn": "Gamepad East",
    "Handbrake": ["Left Shift", "Gamepad West"]
  })");
  EXPECT_EQ(bindings.binding(A::Throttle).keys, (std::vector<K>{K::I, K::F5}));
  EXPECT_TRUE(bindings.binding(A::Throttle).axis.has_value()) << "the trigger stays";
  EXPECT_TRUE(bindings.binding(A::Horn).keys.empty());
  EXPECT_EQ(bindings.binding(A::Horn).buttons, std::vector<K>{K::GamepadEast});
  EXPECT_EQ(bindings.binding(A::Handbrake).buttons, std::vector<K>{K::GamepadWest});
  EXPECT_EQ(bindings.binding(A::Brake).keys, InputBindings::Defaults().binding(A::Brake).keys);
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
  const InputBindings bindings =
      LoadFile("{\"" + longName + "\": [\"I\"], \"Horn\": [\"" + longName + "\", \"\\u0000\"]}");
  EXPECT_EQ(bindings.binding(A::Horn).keys, InputBindings::Defaults().binding(A::Horn).keys);
  EXPECT_NE(Logged().find("(5000 bytes in all)"), std::string::npos) << Logged();
  EXPECT_LT(log.LongestLine(), 400u);
  LoadFile(R"({"Horn": ["\u0000"]})");
  EXPECT_NE(Logged().find("\"\\x00\", which names no key"), std::string::npos) << Logged();
}

TEST_F(BindingsTest, AMissingFileIsTheUsualCaseAndLogsNothing) {
  const InputBindings bindings = ControlsFile::Load(folder.path() / "absent.json");
  EXPECT_EQ(bindings.binding(A::Pause).keys, std::vector<K>{K::Escape});
  EXPECT_EQ(Logged(), "");
}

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
    Input::ReleaseGamepad();
  }
}

TEST_F(BindingsTest, UnpluggingAGamepadLetsGoOfItsButtonsAndAxes) {
  Input::SetKey(K::GamepadSouth, true);
  Input::SetGamepadAxis(GamepadAxis::RightTrigger, 1.0f);
  engine.Step(1 / 60.f);
  ASSERT_TRUE(InputBindings::Active().Held(A::Handbrake));
  Input::ReleaseGamepad();
  engine.Step(1 / 60.f);
  EXPECT_FALSE(InputBindings::Active().Held(A::Handbrake));
  EXPECT_EQ(InputBindings::Active().Value(A::Throttle), 0.0f);
}

TEST(KeyNames, MatchSdlsNamesWithoutRegardToCase) {
  EXPECT_EQ(InputBindings::KeyNamed("left shift"), K::LeftShift);
  EXPECT_EQ(InputBindings::KeyNamed("Up"), K::UpArrow);
  EXPECT_EQ(InputBindings::KeyNamed("7"), K::Alpha7);
  EXPECT_EQ(InputBindings::KeyNamed("F12"), K::F12);
  EXPECT_EQ(InputBindings::KeyNamed("Gamepad Start"), K::GamepadStart);
  EXPECT_EQ(InputBindings::KeyNamed("Keypad 5"), K::None);
  EXPECT_EQ(InputBindings::KeyNamed("Keypad Enter"), K::Return);
  EXPECT_EQ(InputBindings::KeyNamed(""), K::None);
  for (int i = 1; i < static_cast<int>(K::Count); ++i) {
    const auto key = static_cast<K>(i);
    EXPECT_EQ(InputBindings::KeyNamed(InputBindings::NameOf(key)), key) << i << " has no name";
  }
}

TEST(Touches, PhasesFollowTheFingersAndAMouseMadeUpFromAFingerIsNoSecondPointer) {
  Engine engine;
  Input::SetTouch(7, {100, 200}, true);
  Input::SetTouch(8, {900, 600}, true);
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
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, 10));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  ASSERT_EQ(Input::Pointers().size(), 1u);
  EXPECT_FALSE(Input::Pointers()[0].pressedThisFrame);

  engine.Step(1 / 60.f);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::SetPointer({50, 50}, true);  // a real mouse
  engine.Step(1 / 60.f);
  EXPECT_EQ(Input::Pointers().size(), 2u);
  EXPECT_EQ(Input::Pointers().back().id, Input::kMousePointerId);
}

}  // namespace
}  // namespace platform
