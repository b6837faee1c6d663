// The parking scene's part of a bus: notices the bus driving into the bay, snaps it onto the bay
// and freezes it there, and takes the bus from the player and gives it back for the boosts. It
// switches the vehicle kit's controller of the bus and never drives it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsListener.h"

namespace platform {
class CarController;
class Rigidbody;
}  // namespace platform

namespace busline {

class VehicleController : public platform::Component, public platform::PhysicsListener {
 public:
  // The bus in use: set whenever a bus is activated, so that after a vehicle change the boosts
  // reach the bus the player drives.
  static inline platform::Ref<VehicleController> Instance;

  static constexpr float kTakenAwayDrag = 5.0f;

  platform::Ref<platform::Rigidbody> rigidbody;
  platform::Ref<platform::CarController> vehicleController;

  // Stops the bus and takes control away.
  void ControlsOff();
  void GetControlsBack();
  bool parked() const { return inBay; }

  void OnTriggerEnter(platform::Collider& other) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void SnapIntoBay(const platform::Transform& bay);

  // Every collider of the bus reports the bay, some in the same physics step: the first counts.
  bool inBay = false;
};

}  // namespace busline
