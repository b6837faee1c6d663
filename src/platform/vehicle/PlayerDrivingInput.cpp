#include "platform/vehicle/PlayerDrivingInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/InputBindings.h"
#include "platform/core/Time.h"

namespace platform {

namespace {
float Held(const Ref<HoldButton>& button) {
  return button && button->held() ? 1.0f : 0.0f;
}
}  // namespace

void PlayerDrivingInput::FixedUpdate() {
  if (!controls || !PlayerHasTheWheel()) {
    LetGo();
    return;
  }
  driving = true;
  const InputBindings& bindings = InputBindings::Active();
  const float stick =
      bindings.Analog(InputAction::SteerRight) - bindings.Analog(InputAction::SteerLeft);
  // A stick held off centre is the player's exact wish; keys and buttons ease from there.
  wheel = stick != 0.0f ? stick : EasedSteering(HeldSteering(), Time::fixedDeltaTime());
  controls->SetSteering(wheel);
  controls->SetThrottle(std::max(bindings.Value(InputAction::Throttle), Held(accelerate)));
  controls->SetBrake(std::max(bindings.Value(InputAction::Brake), Held(brake)));
  controls->SetHandbrake(bindings.Held(InputAction::Handbrake));
}

void PlayerDrivingInput::OnDisable() {
  LetGo();
}

bool PlayerDrivingInput::PlayerHasTheWheel() const {
  return onScreenControls && onScreenControls->activeInHierarchy();
}

float PlayerDrivingInput::HeldSteering() const {
  const InputBindings& bindings = InputBindings::Active();
  const bool right = bindings.Held(InputAction::SteerRight) || Held(steerRight) > 0.0f;
  const bool left = bindings.Held(InputAction::SteerLeft) || Held(steerLeft) > 0.0f;
  return (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
}

float PlayerDrivingInput::EasedSteering(float target, float seconds) const {
  // Toward the centre (letting go, or swapping sides) at the return rate, outward at the steer
  // rate; the step stops at the target so the wheel never swings past it.
  const bool returning = std::abs(target) < std::abs(wheel) || target * wheel < 0.0f;
  const float step = (returning ? returnRate : steerRate) * seconds;
  return target > wheel ? std::min(target, wheel + step) : std::max(target, wheel - step);
}

void PlayerDrivingInput::LetGo() {
  if (driving && controls) {
    controls->Release();
  }
  driving = false;
  wheel = 0.0f;
}

}  // namespace platform
