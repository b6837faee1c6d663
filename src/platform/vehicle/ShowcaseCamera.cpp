/*
 * Each late update advances an orbit angle by game time and places this object on a level circle
 * around the target, facing a point above its origin.
 */
#include "platform/vehicle/ShowcaseCamera.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace platform {

void ShowcaseCamera::LateUpdate() {
  const Transform* vehicle = target.Get();
  if (!vehicle) {
    return;
  }
  yaw = std::fmod(yaw + orbitSpeed * Time::deltaTime(), 360.0f);
  const glm::vec3 behind = -vehicle->forward();
  const glm::vec3 around = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)) * behind;
  // A vehicle pointing straight up or down can leave no horizontal direction, and normalizing a
  // zero vector would give no usable position.
  const glm::vec3 flat = glm::length(glm::vec2(around.x, around.z)) > 1e-4f
                             ? glm::normalize(glm::vec3(around.x, 0.0f, around.z))
                             : glm::vec3(0.0f, 0.0f, -1.0f);
  transform().SetPosition(vehicle->position() + flat * distance + glm::vec3(0.0f, height, 0.0f));
  transform().LookAt(vehicle->position() + glm::vec3(0.0f, lookAtHeight, 0.0f));
}

}  // namespace platform
