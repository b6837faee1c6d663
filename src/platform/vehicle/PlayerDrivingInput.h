// The player's hands on a bus's DrivingControls: the bound keys, a gamepad's stick and triggers,
// and the on-screen steering buttons and pedals. Keys and buttons turn the wheel at a set rate
// and let it return faster, as a real wheel is turned; the stick and triggers are analog and set
// the wheel and pedals directly. It drives only while the on-screen driving controls are shown,
// which is when the session hands the bus to the player.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/HoldButton.h"
#include "platform/vehicle/DrivingControls.h"

namespace platform {

class PlayerDrivingInput : public Component {
 public:
  // All weak: the bus's controls, and the HUD's objects of the same scene.
  Ref<DrivingControls> controls;
  Ref<GameObject> onScreenControls;  // the player drives while this is shown
  Ref<HoldButton> steerLeft;
  Ref<HoldButton> steerRight;
  Ref<HoldButton> accelerate;
  Ref<HoldButton> brake;

  float steerRate = 2.5f;   // wheel travel per second toward a held side (full lock in 0.4 s)
  float returnRate = 5.0f;  // per second back toward the centre

 protected:
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  bool PlayerHasTheWheel() const;
  // -1, 0 or 1 from the keys and the steering buttons.
  float HeldSteering() const;
  float EasedSteering(float target, float seconds) const;
  void LetGo();

  float wheel = 0.0f;    // the eased steering last written
  bool driving = false;  // the controls were written since the player got them
};

}  // namespace platform
