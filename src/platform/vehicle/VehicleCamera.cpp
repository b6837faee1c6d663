#include "platform/vehicle/VehicleCamera.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace platform {

namespace {
// Heading of the bus about the world's up axis, in degrees; 0 looks along +z.
float HeadingOf(const Transform& bus) {
  const glm::vec3 forward = bus.forward();
  return glm::degrees(std::atan2(forward.x, forward.z));
}

// The shortest turn from `from` to `to`, in (-180, 180].
float DeltaAngle(float from, float to) {
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180.0f) {
    delta -= 360.0f;
  } else if (delta <= -180.0f) {
    delta += 360.0f;
  }
  return delta;
}
}  // namespace

void VehicleCamera::LateUpdate() {
  CarController* bus = target.Get();
  if (!bus) {
    return;
  }
  followedInFrame = Time::frameCount();
  if (followed != target) {
    followed = target;
    yaw = HeadingOf(bus->transform());
  }
  if (viewMode == Mode::Driver) {
    SitAtTheWheel(bus->transform());
  } else {
    FollowFromBehind(bus->transform());
  }
}

void VehicleCamera::FollowFromBehind(const Transform& bus) {
  // Exponential easing of the yaw only, so a fast bus never runs out of the picture.
  const float blend = 1.0f - std::exp(-rotationDamping * Time::deltaTime());
  yaw += DeltaAngle(yaw, HeadingOf(bus)) * blend;
  const glm::quat view = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                         glm::angleAxis(glm::radians(angle), glm::vec3(1, 0, 0));
  const glm::vec3 heading =
      glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1);
  transform().SetPositionAndRotation(
      bus.position() + glm::vec3(0.0f, height, 0.0f) - heading * distance, view);
}

void VehicleCamera::SitAtTheWheel(const Transform& bus) {
  yaw = HeadingOf(bus);
  transform().SetPositionAndRotation(bus.TransformPoint(driverOffset), bus.rotation());
}

}  // namespace platform
