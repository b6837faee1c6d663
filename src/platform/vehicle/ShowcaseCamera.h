// The showcase view: circles a vehicle slowly at a fixed distance and height, looking at it. Put it
// on the object that carries the Camera; it moves only while enabled.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {

class ShowcaseCamera : public Component {
 public:
  // The vehicle circled; weak, it belongs to the scene.
  Ref<Transform> target;
  float distance = 16.0f;     // metres from the vehicle's origin, on the ground
  float height = 6.0f;        // metres above it
  float lookAtHeight = 1.5f;  // the point looked at, above the origin
  float orbitSpeed = 20.0f;   // degrees per second of game time
  float yaw = 35.0f;          // degrees clockwise from behind the vehicle

 protected:
  void LateUpdate() override;
};

}  // namespace platform
