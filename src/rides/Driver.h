// The driver character of a walk-in start: the player walks him to the bus; at the seat trigger
// ("Sit") he is put into the driver's seat and the session manager takes over.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsListener.h"

namespace platform {
class Animator;
class ThirdPersonUserControl;
}  // namespace platform

namespace busline {

class Driver : public platform::Component, public platform::PhysicsListener {
 public:
  static constexpr float kRootMotionDrop = 0.15f;

  static inline platform::Ref<Driver> Instance;

  platform::Ref<platform::GameObject> vehicleCamera;
  platform::Ref<platform::GameObject> driverCamera;
  platform::Ref<platform::GameObject> drivingCanvas;
  platform::Ref<platform::GameObject> driverCanvasControl;
  platform::Ref<platform::ThirdPersonUserControl> thirdPersonUserControl;
  platform::Ref<platform::GameObject> sittingPointParticle;

  platform::Ref<platform::Transform> driverSitPosition;
  platform::Ref<platform::GameObject> cutsceneCamera;
  platform::Ref<platform::Animator> anim;
  // The driver has been seated; the seat trigger then does nothing.
  bool triggerd = false;

  // Seats the driver and starts the ride cycle, unless a vehicle change or the next ride is
  // under way.
  void VehicleControlsOn();
  void DriverSittingInVehicle();
  void DisableRootMotion();

  void OnTriggerEnter(platform::Collider& other) override;

 protected:
  void Start() override;

 private:
  // Takes the active bus's seat and puts the driver onto it.
  void MoveOntoSeat();
};

}  // namespace busline
