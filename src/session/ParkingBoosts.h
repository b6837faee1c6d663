// What a boost pickup asks of the parking scene's controller. The parking controller implements
// it: the parking mode sits above the session, and the pickup knows only this.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "state/BoostType.h"

namespace busline {

class ParkingBoosts : public platform::Component {
 public:
  // The controller of the loaded parking scene; empty where none runs.
  static inline platform::Ref<ParkingBoosts> Instance;

  // Stops the bus in use and takes it from the player.
  virtual void ControlsOff() = 0;
  // Offers the boost's reward video.
  virtual void CheckGadget(BoostType boostType) = 0;
  // Gives the bus in use back to the player.
  virtual void GetControlsBack() = 0;
};

}  // namespace busline
