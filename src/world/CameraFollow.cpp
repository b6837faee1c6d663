/*
 * Keeps the orbit as two angles in degrees and rebuilds the whole pose from them in each late
 * update, so a yaw changed from outside, as the touch orbit does, shows at the next placement.
 */
#include "world/CameraFollow.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Input.h"

namespace busline {

float CameraFollow::ClampAngle(float angle, float min, float max) {
  // One turn at most is taken off or added: 370 becomes 10, while 800 becomes 440 and is left to
  // the clamp.
  if (angle < -360.0f) {
    angle += 360.0f;
  }
  if (angle > 360.0f) {
    angle -= 360.0f;
  }
  return std::clamp(angle, min, max);
}

// Late, so that it sees where the target moved this frame; no smoothing, as the pointer is.
void CameraFollow::LateUpdate() {
  if (!target) {
    return;
  }
  if (pointerOrbit) {
    x += platform::Input::GetAxis("Mouse X") * rotationDamping;
    y -= platform::Input::GetAxis("Mouse Y") * rotationDamping;
  }
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  Place();
}

void CameraFollow::Place() {
  if (!target) {
    return;
  }
  // Pitch turns about the camera's own right axis and yaw then about the world's up axis, so the
  // view gains no roll.
  const glm::quat rotation = glm::angleAxis(glm::radians(x), glm::vec3(0.0f, 1.0f, 0.0f)) *
                             glm::angleAxis(glm::radians(y), glm::vec3(1.0f, 0.0f, 0.0f));
  transform().SetPositionAndRotation(
      target->position() + rotation * glm::vec3(0.0f, 0.0f, -distance), rotation);
}

}  // namespace busline
