// A list of controls pressed by their paths: in order, one a frame, each once a tap could press
// it, the game paused or not.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/ui/ControlPresser.h"
#include "platform/ui/UiTestScene.h"

namespace platform {
namespace {

using uitest::Centred;
using uitest::Stretched;
using uitest::UiTestScene;

// Menu ─ Open (shows Dialog), Dialog (inactive) ─ Confirm, Later (greyed out)
TEST(ControlPresserTest, PressesEachControlInTurnOnceATapCouldOneAFrame) {
  int openClicks = 0, confirmClicks = 0, laterClicks = 0;
  Engine engine;
  UiTestScene ui;
  GameObject* canvas = ui.AddCanvas("Menu");
  Button* open = UiTestScene::AddButton(canvas, "Open", Centred({100, 50}, {0, 200}), openClicks);
  GameObject* dialog = &UiTestScene::Place(canvas, "Dialog", Stretched())->gameObject();
  UiTestScene::AddButton(dialog, "Confirm", Centred({100, 50}), confirmClicks);
  dialog->SetActive(false);
  open->onClick.AddListener([dialog] { dialog->SetActive(true); });
  Button* later =
      UiTestScene::AddButton(canvas, "Later", Centred({100, 50}, {0, -200}), laterClicks);
  later->interactable = false;
  Time::SetTimeScale(0.0f);

  const ControlPresser& presser =
      ControlPresser::Start({"Menu/Open", "Menu/Dialog/Confirm", "Menu/Later", "Menu/Open"});
  engine.Step(uitest::kFrame);
  EXPECT_EQ(openClicks, 1);
  EXPECT_EQ(confirmClicks, 0) << "shown by that click, but one press a frame";
  engine.Step(uitest::kFrame);
  EXPECT_EQ(confirmClicks, 1);
  engine.RunFor(0.5f);
  EXPECT_EQ(*presser.waitingFor(), "Menu/Later") << "greyed out, so a tap would do nothing";
  EXPECT_EQ(openClicks, 1) << "the list waits and does not skip ahead";
  later->interactable = true;
  engine.Step(uitest::kFrame);
  EXPECT_EQ(laterClicks, 1);
  engine.Step(uitest::kFrame);
  EXPECT_EQ(openClicks, 2);
  EXPECT_EQ(presser.waitingFor(), nullptr);
  engine.RunFor(0.5f);
  EXPECT_EQ(openClicks + confirmClicks + laterClicks, 4) << "each press happens once";
}

}  // namespace
}  // namespace platform
