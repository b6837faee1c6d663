// On a pickup point: when its passengers set off for the bus, activates the ride's drop point with
// the same passenger and turns the GPS route toward it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace busline {

class PassengersPosition;

class UpdateGPS : public platform::Component {
 public:
  platform::Ref<platform::GameObject> destinationpPoint;
  platform::Ref<PassengersPosition> passengersPosition;

  void ChangeGPSDestination(platform::GameObject* passenger);
};

}  // namespace busline
