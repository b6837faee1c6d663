#include "world/MapLookAtCamera.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace busline {

void MapLookAtCamera::LateUpdate() {
  if (!target) {
    return;
  }
  platform::Transform& camera = transform();
  const glm::vec3 bus = target->position();
  camera.SetPosition({bus.x, camera.position().y, bus.z});
  // Only the bus's heading counts: its pitch and roll on a slope must not tilt the map.
  const glm::vec3 forward = target->forward();
  const float yaw = std::atan2(forward.x, forward.z);
  const glm::quat heading = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
  const glm::quat lookDown = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  camera.SetRotation(heading * lookDown);
}

}  // namespace busline
