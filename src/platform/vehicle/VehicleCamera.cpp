#include "platform/vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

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

// A ray that starts inside the bus meets the bus's own shell; a few passes get through it.
constexpr int kMaxOwnHits = 4;
constexpr float kPastOwnHit = 0.01f;
constexpr float kBackOffStep = 0.25f;  // metres

// Two unrelated rates, so that the shudder does not read as a regular wobble.
constexpr float kTremorPitchHz = 13.0f;
constexpr float kTremorYawHz = 8.5f;
constexpr float kTremorYawShare = 0.6f;
}  // namespace

void VehicleCamera::OnEnable() {
  followed = Ref<CarController>();
  LateUpdate();
}

void VehicleCamera::LateUpdate() {
  CarController* bus = target.Get();
  if (!bus) {
    return;
  }
  followedInFrame = Time::frameCount();
  if (followed != target) {
    followed = target;
    yaw = HeadingOf(bus->transform());
    reach = -1.0f;
  }
  if (viewMode == Mode::Driver) {
    SitAtTheWheel(bus->transform());
  } else {
    FollowFromBehind(bus->transform());
  }
  transform().SetRotation(transform().rotation() * Tremor());
}

void VehicleCamera::Shake(float strength) {
  const float left = joltStrength * std::max(0.0f, 1.0f - joltAge / shakeSeconds);
  if (strength <= left) {
    return;
  }
  joltStrength = std::min(strength, 1.0f);
  joltAge = 0.0f;
}

glm::quat VehicleCamera::Tremor() {
  if (joltStrength <= 0.0f) {
    return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
  joltAge += Time::deltaTime();
  const float fade = 1.0f - joltAge / shakeSeconds;
  if (fade <= 0.0f) {
    joltStrength = 0.0f;
    return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
  const float degrees = shakeDegrees * joltStrength * fade * fade;
  const float turn = glm::two_pi<float>() * joltAge;
  const float nod = degrees * std::sin(turn * kTremorPitchHz);
  const float sway = degrees * kTremorYawShare * std::sin(turn * kTremorYawHz + 1.0f);
  return glm::angleAxis(glm::radians(sway), glm::vec3(0, 1, 0)) *
         glm::angleAxis(glm::radians(nod), glm::vec3(1, 0, 0));
}

void VehicleCamera::FollowFromBehind(const Transform& bus) {
  // Exponential easing of the yaw only, so a fast bus never runs out of the picture.
  const float blend = 1.0f - std::exp(-rotationDamping * Time::deltaTime());
  yaw += DeltaAngle(yaw, HeadingOf(bus)) * blend;
  const glm::quat view = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                         glm::angleAxis(glm::radians(angle), glm::vec3(1, 0, 0));
  const glm::vec3 heading =
      glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1);
  const glm::vec3 wanted = bus.position() + glm::vec3(0.0f, height, 0.0f) - heading * distance;
  const glm::vec3 pivot = bus.position() + glm::vec3(0.0f, pivotHeight, 0.0f);
  const float clear = ClearReach(bus, pivot, wanted);
  // In at once, so the view is never seen inside the wall; out again gently.
  if (reach < 0.0f || clear <= reach) {
    reach = clear;
  } else {
    reach += (clear - reach) * (1.0f - std::exp(-returnRate * Time::deltaTime()));
  }
  transform().SetPositionAndRotation(glm::mix(pivot, wanted, reach), view);
}

void VehicleCamera::SitAtTheWheel(const Transform& bus) {
  yaw = HeadingOf(bus);
  transform().SetPositionAndRotation(
      bus.TransformPoint(driverOffset),
      bus.rotation() * glm::angleAxis(glm::radians(driverPitch), glm::vec3(1, 0, 0)));
}

float VehicleCamera::ClearReach(const Transform& bus, glm::vec3 pivot, glm::vec3 wanted) const {
  const float length = glm::distance(pivot, wanted);
  if (length <= wallClearance) {
    return 1.0f;
  }
  float share = RayReach(bus, pivot, (wanted - pivot) / length, length) / length;
  // The ray passes a corner that the near plane would still cut: step in until it stands clear.
  while (share > 0.0f && NearASolid(bus, glm::mix(pivot, wanted, share))) {
    share = std::max(0.0f, share - kBackOffStep / length);
  }
  return share;
}

float VehicleCamera::RayReach(const Transform& bus, glm::vec3 pivot, glm::vec3 way,
                              float length) const {
  float from = 0.0f;
  for (int pass = 0; pass < kMaxOwnHits; ++pass) {
    RaycastHit hit;
    const float left = length + wallClearance - from;
    if (left <= 0.0f || !Physics::Raycast(pivot + way * from, way, left, &hit)) {
      return length;
    }
    if (!hit.collider->transform().IsChildOf(bus)) {
      return std::max(0.0f, from + hit.distance - wallClearance);
    }
    from += hit.distance + kPastOwnHit;
  }
  return length;
}

bool VehicleCamera::NearASolid(const Transform& bus, glm::vec3 eye) const {
  const std::vector<Collider*> near = Physics::OverlapSphere(eye, wallClearance);
  return std::any_of(near.begin(), near.end(),
                     [&bus](const Collider* solid) { return !solid->transform().IsChildOf(bus); });
}

}  // namespace platform
