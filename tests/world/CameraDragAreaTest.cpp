// Turning the camera round the driver on foot: a drag of the free screen with the mouse or a
// finger turns it, a drag of the stick or a pointer moved without a press does not.
#include "world/CameraDragArea.h"

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTestScene.h"
#include "support/GameFixture.h"
#include "world/CameraFollow.h"
#include "world/CameraRotation.h"

namespace busline {
namespace {

using platform::uitest::Centred;
using platform::uitest::Stretched;

class CameraDragAreaTest : public testsupport::GameFixture {
 protected:
  CameraDragAreaTest() {
    ui.AddEventSystem();
    platform::GameObject* canvas = ui.AddCanvas("HUD");
    platform::GameObject& area = ui.Place(canvas, "DriverControls", Stretched())->gameObject();
    area.AddComponent<platform::Graphic>();
    ui.AddImage(&area, "Joystick", Centred({200.0f, 200.0f}));  // 540..740 × 260..460
    platform::GameObject* target = platform::GameObject::Create("Head");
    platform::GameObject* camera = platform::GameObject::Create("DriverCamera");
    follow = camera->AddComponent<CameraFollow>();
    follow->target = &target->transform();
    follow->pointerOrbit = false;
    follow->rotationDamping = 1.0f;
    auto* rotation = camera->AddComponent<CameraRotation>();
    rotation->orbit = follow;
    auto* drag = area.AddComponent<CameraDragArea>();
    drag->follow = follow;
    drag->rotation = rotation;
    engine.Step(kFrame);
  }

  // The mouse pressed at `from` and moved `across` pixels to the right in ten steps.
  void MouseDrag(glm::vec2 from, float across) {
    ui.PointerDown(from);
    for (int i = 1; i <= 10; ++i) {
      ui.PointerMove(from + glm::vec2(across * static_cast<float>(i) / 10.0f, 0.0f));
    }
    ui.PointerUp(from + glm::vec2(across, 0.0f));
  }

  // A finger, with the mouse that the window system drives from it for the UI, as SDL does.
  void TouchDrag(glm::vec2 from, float across) {
    for (int i = 0; i <= 10; ++i) {
      Finger(from + glm::vec2(across * static_cast<float>(i) / 10.0f, 0.0f), true);
    }
    Finger(from + glm::vec2(across, 0.0f), false);
  }
  void Finger(glm::vec2 at, bool down) {
    platform::Input::SetTouch(7, at, down);
    platform::Input::SetPointer(at, down, true);
    engine.Step(kFrame);
  }

  platform::uitest::UiTestScene ui;
  CameraFollow* follow = nullptr;
};

TEST_F(CameraDragAreaTest, TheMouseTurnsTheViewOnlyWhileDraggingTheFreeScreen) {
  ui.PointerMove({700.0f, 300.0f});
  ui.PointerMove({900.0f, 300.0f});
  EXPECT_FLOAT_EQ(follow->x, 0.0f) << "a pointer moved without a press works no orbit";

  MouseDrag({600.0f, 360.0f}, 200.0f);  // on the stick
  EXPECT_FLOAT_EQ(follow->x, 0.0f) << "the stick's drag is the stick's";

  MouseDrag({800.0f, 600.0f}, 200.0f);
  // The drag begins once the pointer has moved past its threshold: the rest turns the view.
  EXPECT_GT(follow->x, 200.0f * platform::Input::kPointerAxisScale * 0.8f);
  EXPECT_LT(follow->x, 200.0f * platform::Input::kPointerAxisScale * 1.01f);
  const float turned = follow->x;
  ui.PointerMove({300.0f, 300.0f});
  EXPECT_FLOAT_EQ(follow->x, turned) << "released, the pointer is free again";
}

TEST_F(CameraDragAreaTest, AFingerSweptAcrossTheFreeScreenTurnsTheViewByTheTouchOrbit) {
  TouchDrag({600.0f, 360.0f}, 200.0f);
  EXPECT_FLOAT_EQ(follow->x, 0.0f) << "on the stick";
  TouchDrag({800.0f, 600.0f}, 200.0f);
  const float perPixel = platform::Time::fixedDeltaTime() * CameraRotation::kTouchRate;
  EXPECT_GT(follow->x, 200.0f * perPixel * 0.8f);
  EXPECT_LT(follow->x, 200.0f * perPixel * 1.01f);
}

}  // namespace
}  // namespace busline
