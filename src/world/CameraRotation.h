// The touch orbit of a camera: a finger swept across the view turns the orbit camera round its
// target, by the first finger's sideways movement.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/CameraFollow.h"

namespace busline {

class CameraRotation : public platform::Component {
 public:
  // Degrees of yaw per pixel of the finger's movement, per second of a physics step.
  static constexpr float kTouchRate = 5.0f;

  platform::Ref<CameraFollow> orbit;  // weak: the camera of the same scene

  // Turns the orbit by the first finger's movement since the last frame; nothing when `Check`
  // is false or no finger is down.
  void RotateCamera(bool Check);
};

}  // namespace busline
