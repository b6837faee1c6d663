// The driving session's boosts, respawn and crash penalty, a part of the session manager: the
// video offer of a boost pickup and the boost it pays (another bus, a full tank, a faster bus),
// the hand-back when no video plays, putting the bus back at its respawn point, and the coins a
// knocked-down pedestrian costs.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "state/BoostType.h"

namespace busline {

class Manager;

class BoostsAndRespawn {
 public:
  explicit BoostsAndRespawn(Manager& owner) : manager(owner) {}

  void CheckGadget(BoostType boostType);
  void BoostVehicle(BoostType boostType);
  void ReplaceVehicle();
  void BoostSpeed();
  // The half-second hand-back while the boost's video is offered.
  void GetControlsOn();
  void HandBackWithoutVideo();
  void Respawnvehicle();
  // The respawn point is the scene's at first, then the passenger point the bus entered last.
  void UpdateRespawnPosition(platform::Transform* transform);
  void DisableChangeVehicleProps();
  void RemoveCrashCash();

 private:
  platform::Routine WaitForControls();
  platform::Routine SetControlsOn();
  platform::Routine GetControlsBackAfter(float realSeconds);
  void SeatDriverIn(platform::GameObject& bus);

  Manager& manager;
};

}  // namespace busline
