/*
 * Switches the VehicleCamera between third person and the driver's seat on a press of the Camera
 * action, unless that camera is missing or disabled.
 */
#include "platform/vehicle/PlayerCameraInput.h"

#include "platform/core/InputBindings.h"

namespace platform {

void PlayerCameraInput::Update() {
  if (!camera || !camera->isActiveAndEnabled() ||
      !InputBindings::Active().Pressed(InputAction::Camera)) {
    return;
  }
  if (camera->mode() == VehicleCamera::Mode::ThirdPerson) {
    camera->SetDriverMode();
  } else {
    camera->SetThirdPersonMode();
  }
}

}  // namespace platform
