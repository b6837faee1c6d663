// Boarding walker of a passenger: walks to the bus door, takes the next seat and rides hidden
// inside the bus.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsListener.h"

namespace platform {
class Animator;
}  // namespace platform

namespace busline {

class PassengersPosition;
class SittingPositionsInVehicle;

class MoveTowardsVehicle : public platform::Component, public platform::PhysicsListener {
 public:
  static constexpr float kArrivalDistance = 0.15f;

  platform::Ref<platform::Transform> target;
  float speed = 1.2f;
  platform::Ref<SittingPositionsInVehicle> sittingPositionsInVehicle;
  platform::Ref<platform::Transform> sitPosition;
  platform::Ref<platform::Animator> anim;
  // The pickup point that sent this passenger; it tells when the last one of a ride is seated.
  platform::Ref<PassengersPosition> passengerPoint;

  bool Arrived() const { return arrived; }
  void SetArrived(bool value) { arrived = value; }

  void OnTriggerEnter(platform::Collider& other) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void TakeSeat();

  bool arrived = true;
};

}  // namespace busline
