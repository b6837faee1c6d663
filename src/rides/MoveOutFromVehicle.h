// Step-out walker of a passenger: moves from the seat to the bus door and hands the passenger to
// its walk-away walker.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace busline {

class MoveTowardsDestination;

class MoveOutFromVehicle : public platform::Component {
 public:
  static constexpr float kHandOverDistance = 1.0f;

  platform::Ref<platform::Transform> toMoveOutPoint;
  bool move = false;
  float speed = 1.5f;

 protected:
  void Start() override;
  void Update() override;

 private:
  void HandOver();

  platform::Ref<MoveTowardsDestination> moveTowardsDestination;
};

}  // namespace busline
