// Walk-away walker of a passenger: walks from the bus door to the drop position and ends the ride.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {
class Animator;
class CapsuleCollider;
}  // namespace platform

namespace busline {

class PassengersPosition;

class MoveTowardsDestination : public platform::Component {
 public:
  static constexpr float kArrivalDistance = 0.15f;
  static constexpr float kStartLift = 0.5f;

  platform::Ref<platform::Transform> target;
  float speed = 1.5f;
  platform::Ref<platform::Animator> anim;
  platform::Ref<platform::CapsuleCollider> capsuleCollider;
  // The drop point that sent this passenger; it tells when the last one of a ride has arrived.
  platform::Ref<PassengersPosition> passengerPoint;

  bool Arrived() const { return arrived; }
  void SetArrived(bool value) { arrived = value; }
  // Sets the walker going, lifting the passenger by 0.5 off the bus floor.
  void StartWalking();

 protected:
  void OnEnable() override { arrived = true; }
  void Start() override;
  void Update() override;

 private:
  void Arrive();

  bool arrived = true;
};

}  // namespace busline
