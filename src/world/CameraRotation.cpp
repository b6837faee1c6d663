/*
 * Adds the first finger's sideways movement to the orbit's yaw, which the follow camera turns into
 * a pose in its late update.
 */
#include "world/CameraRotation.h"

#include "platform/core/Input.h"
#include "platform/core/Time.h"

namespace busline {

void CameraRotation::RotateCamera(bool Check) {
  if (!Check || !orbit || platform::Input::touchCount() == 0) {
    return;
  }
  orbit->x +=
      platform::Input::GetTouch(0).deltaPosition.x * platform::Time::fixedDeltaTime() * kTouchRate;
}

}  // namespace busline
