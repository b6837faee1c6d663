// What the bus, the driver, the dispatch and the passengers ask of the driving session that runs
// them. The session manager implements it: the rides sit below the session and know only this.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Transform;
}  // namespace platform

namespace busline {

class RideSession : public platform::Component {
 public:
  // The session of the loaded scene; empty where none runs.
  static inline platform::Ref<RideSession> Instance;

  // The career level being played (0 outside the career).
  virtual int LevelNumber() const = 0;

  // The ride board's calls: the fare of the accepted ride, and the interface click.
  virtual void SetRideFare(int rideFare) = 0;
  virtual void ClickSound() = 0;

  // Fades of the screen in game time.
  virtual void FadeImage(bool fadeAway) = 0;
  virtual void FadeImageLong(bool fadeAway) = 0;

  // The bus is handed to the player once a ride has been placed.
  virtual void TurnDrivingControlsOn() = 0;
  virtual void ShowRidesPanelAfterDriverSit() = 0;
  virtual void StartConsumeFuel() = 0;

  // The bus stopped in a bay: the run (fuel and the career clock) stands still until it leaves.
  virtual void StopFuelAndClock() = 0;
  virtual void ShowFuelRefillPanel() = 0;
  // The respawn point is kept as a weak reference: the point belongs to the scene.
  virtual void UpdateRespawnPosition(platform::Transform* transform) = 0;
  virtual void DisableChangeVehicleProps() = 0;

  // How many passengers the point the bus entered sends walking.
  virtual void PassengersSetOff(int count) = 0;
  virtual void PickupCompleteAd() = 0;
  virtual void TaskCompleted() = 0;
  virtual void LevelSuccess() = 0;
  // The bus knocked a pedestrian down: the scream, and the fallen pedestrian's penalty.
  virtual void ScreamSound() = 0;
  virtual void RemoveCrashCash() = 0;
};

}  // namespace busline
