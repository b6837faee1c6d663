// The passenger dispatch: chooses the pickup point of each ride, places a passenger there, points
// the GPS route at it and offers the bus to the player.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "rides/RidesChoice.h"

namespace busline {

class GpsHandler;
class PassengersPosition;

class PassengerManager : public platform::Component {
 public:
  static inline platform::Ref<PassengerManager> Instance;
  // The index of the last random open-world draw in this scene; -1 before the first.
  static inline int previousRide = -1;

  platform::Ref<platform::Transform> parentPassenger;
  std::vector<platform::Ref<platform::GameObject>> passengersFemale;
  std::vector<platform::Ref<platform::GameObject>> passengersMale;
  // Its high-fare points are also the career level points (at least ten).
  RidesChoice northSideRides;
  RidesChoice southSideRides;
  std::vector<platform::Ref<platform::GameObject>> startFiveRides;
  platform::Ref<platform::Transform> northStation;
  platform::Ref<platform::Transform> southStation;
  platform::Ref<platform::Transform> vehicleCurrentPosition;
  platform::Ref<GpsHandler> gpsHandler;
  platform::Ref<platform::GameObject> mapCamera;

  platform::Ref<PassengersPosition> passengersPosition;
  int startRidesCount = 0;

  // rideType 0: a female passenger at a high-fare point; otherwise a male one at a low-fare point.
  void SelectRide(int rideType);
  void SelectLevelRide();
  void GPSTaregt(platform::Transform* target);
  // 0 when the north station is nearer to the bus, 1 otherwise (a tie goes south).
  int GetNearPoint() const;
  void SetPassengerAtCheckPoint(platform::GameObject* checkPoint, int ride);

 protected:
  void Awake() override;

 private:
  platform::GameObject& RandomOpenWorldPoint(int rideType);
  // Activates the route line and the minimap and aims the route at `point`.
  void ShowRouteTo(platform::GameObject& point);
};

}  // namespace busline
