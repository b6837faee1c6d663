// On a pickup point: when its passengers set off for the bus, activates the ride's drop point with
// the same passenger and turns the GPS route toward it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace busline {

class GpsDestination;
class GpsHandler;

class UpdateGPS : public platform::Component {
 public:
  platform::Ref<platform::GameObject> destinationpPoint;
  // The route line of the scene, designer-set.
  platform::Ref<GpsHandler> gpsHandler;
  platform::Ref<GpsDestination> passengersPosition;

  void ChangeGPSDestination(platform::GameObject* passenger);
};

}  // namespace busline
