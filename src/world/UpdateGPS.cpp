/*
 * Hands the passenger to the drop point before activating it, then gives the route line its new
 * target; the line itself is redrawn in the handler's own step.
 */
#include "world/UpdateGPS.h"

#include <cassert>

#include "world/GpsDestination.h"
#include "world/GpsHandler.h"

namespace busline {

void UpdateGPS::ChangeGPSDestination(platform::GameObject* passenger) {
  assert(destinationpPoint && "UpdateGPS: set destinationpPoint to the ride's drop point");
  assert(gpsHandler && "UpdateGPS: set gpsHandler to the scene's route line");
  passengersPosition = destinationpPoint->GetComponent<GpsDestination>();
  assert(passengersPosition && "UpdateGPS: the destination point needs a PassengersPosition");
  std::vector<platform::Ref<platform::GameObject>>& riders =
      passengersPosition->passengersAtCheckPoint;
  // Only the first slot is written, so a repeated call replaces that rider instead of adding one.
  if (riders.empty()) {
    riders.emplace_back(passenger);
  } else {
    riders.front() = passenger;
  }
  destinationpPoint->SetActive(true);
  gpsHandler->Target = &destinationpPoint->transform();
}

}  // namespace busline
