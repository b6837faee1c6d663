/*
 * Connects the player's input to a scene's buses, driver and camera. Build calls BusInputs for the
 * vehicle part, then adds the walking input and the horn key; a scene without a driver on foot can
 * call BusInputs alone. Both return the bus inputs, and Build appends the driver's after them. The
 * camera input and the key shortcuts are not in that list, so switching its components off leaves
 * them alone.
 */
#include "scenes/ControlsBuilder.h"

#include <cassert>

#include "platform/character/PlayerWalkInput.h"
#include "platform/character/WalkControls.h"
#include "platform/ui/ButtonShortcut.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/PlayerCameraInput.h"
#include "platform/vehicle/PlayerDrivingInput.h"

namespace busline {

namespace {

platform::HoldButton* Holdable(platform::Graphic& control) {
  return control.gameObject().AddComponent<platform::HoldButton>();
}

void AddShortcut(platform::GameObject& canvas, platform::InputAction action,
                 std::vector<platform::Ref<platform::Button>> buttons) {
  auto* shortcut = canvas.AddComponent<platform::ButtonShortcut>();
  shortcut->action = action;
  shortcut->buttons = std::move(buttons);
}

}  // namespace

std::vector<platform::Ref<platform::Component>> ControlsBuilder::BusInputs(
    const HudBuilder::Pedals& pedals, platform::GameObject& canvas, platform::Button* startEngine,
    std::vector<platform::Ref<platform::Button>> pauseButtons,
    const std::vector<platform::Ref<platform::Transform>>& buses,
    platform::VehicleCamera& drivingCamera) {
  std::vector<platform::Ref<platform::Component>> playerInputs;
  // One holdable per control is made here and shared by every bus's input, rather than one for
  // each bus.
  platform::HoldButton* left = Holdable(*pedals.steerLeft);
  platform::HoldButton* right = Holdable(*pedals.steerRight);
  platform::HoldButton* accelerate = Holdable(*pedals.accelerate);
  platform::HoldButton* brake = Holdable(*pedals.brake);
  for (const platform::Ref<platform::Transform>& bus : buses) {
    auto* input = bus->gameObject().AddComponent<platform::PlayerDrivingInput>();
    // The input drives through the controls already on the bus, so the buses must be complete
    // before this runs.
    input->controls = bus->gameObject().GetComponent<platform::DrivingControls>();
    assert(input->controls && "ControlsBuilder: build the buses with their DrivingControls first");
    input->onScreenControls = pedals.root;
    input->steerLeft = left;
    input->steerRight = right;
    input->accelerate = accelerate;
    input->brake = brake;
    playerInputs.emplace_back(input);
  }
  drivingCamera.gameObject().AddComponent<platform::PlayerCameraInput>()->camera = &drivingCamera;
  // Before the pause key, as the gamepad's Start is both.
  if (startEngine) {
    AddShortcut(canvas, platform::InputAction::StartEngine, {startEngine});
  }
  AddShortcut(canvas, platform::InputAction::Pause, std::move(pauseButtons));
  return playerInputs;
}

std::vector<platform::Ref<platform::Component>> ControlsBuilder::Build(
    const HudBuilder::Hud& hud, const std::vector<platform::Ref<platform::Transform>>& buses,
    platform::GameObject& driver, platform::VehicleCamera& drivingCamera) {
  // The pause button goes before the resume button, and the order counts: the key presses the
  // first one shown, so a single key both pauses and resumes.
  std::vector<platform::Ref<platform::Component>> playerInputs = BusInputs(
      hud.pedals, *hud.canvas, hud.engineStart, {hud.pause, hud.pauseResume}, buses, drivingCamera);
  auto* walk = driver.AddComponent<platform::PlayerWalkInput>();
  // As with the buses, the driver needs its WalkControls before this call.
  walk->controls = driver.GetComponent<platform::WalkControls>();
  assert(walk->controls && "ControlsBuilder: give the driver its WalkControls first");
  walk->onScreenControls = hud.driverControls;
  // The stick component is added to the HUD's joystick here, so the walking input has it from the
  // start.
  walk->stick = hud.joystick->gameObject().AddComponent<platform::OnScreenStick>();
  playerInputs.emplace_back(walk);
  AddShortcut(*hud.canvas, platform::InputAction::Horn, {hud.horn});
  return playerInputs;
}

}  // namespace busline
