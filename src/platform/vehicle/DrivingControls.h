// The state of a bus's driving controls. Keys, touch buttons, a gamepad, the game's UI and the
// autopilot all write here the way a player presses them; the bus's CarController reads it.
#pragma once

#include "platform/core/Component.h"

namespace platform {

class DrivingControls : public Component {
 public:
  float steering() const { return steer; }    // -1 full left .. 1 full right
  float throttle() const { return gas; }      // 0 .. 1
  float brake() const { return brakePedal; }  // 0 .. 1; held at a standstill it reverses
  bool handbrake() const { return handbrakePulled; }

  // Out-of-range values are clamped, so a sloppy input source can never overdrive the bus.
  void SetSteering(float value);
  void SetThrottle(float value);
  void SetBrake(float value);
  void SetHandbrake(bool value) { handbrakePulled = value; }
  // Lets go of everything, as when the controls are hidden.
  void Release();

 private:
  float steer = 0.0f;
  float gas = 0.0f;
  float brakePedal = 0.0f;
  bool handbrakePulled = false;
};

}  // namespace platform
