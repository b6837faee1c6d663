#include "platform/vehicle/DrivingControls.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// NaN from a broken input source reads as "not pressed" rather than poisoning the physics.
float ClampOrZero(float value, float low, float high) {
  return std::isnan(value) ? 0.0f : std::clamp(value, low, high);
}
}  // namespace

void DrivingControls::SetSteering(float value) {
  steer = ClampOrZero(value, -1.0f, 1.0f);
}

void DrivingControls::SetThrottle(float value) {
  gas = ClampOrZero(value, 0.0f, 1.0f);
}

void DrivingControls::SetBrake(float value) {
  brakePedal = ClampOrZero(value, 0.0f, 1.0f);
}

void DrivingControls::Release() {
  steer = gas = brakePedal = 0.0f;
  handbrakePulled = false;
}

}  // namespace platform
