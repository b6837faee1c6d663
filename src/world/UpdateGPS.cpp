#include "world/UpdateGPS.h"

#include <cassert>

#include "rides/PassengerManager.h"
#include "rides/PassengersPosition.h"
#include "world/GpsHandler.h"

namespace busline {

void UpdateGPS::ChangeGPSDestination(platform::GameObject* passenger) {
  assert(destinationpPoint && "UpdateGPS: set destinationpPoint to the ride's drop point");
  passengersPosition = destinationpPoint->GetComponent<PassengersPosition>();
  assert(passengersPosition && "UpdateGPS: the destination point needs a PassengersPosition");
  std::vector<platform::Ref<platform::GameObject>>& riders =
      passengersPosition->passengersAtCheckPoint;
  if (riders.empty()) {
    riders.emplace_back(passenger);
  } else {
    riders.front() = passenger;
  }
  destinationpPoint->SetActive(true);
  PassengerManager::Instance->gpsHandler->Target = &destinationpPoint->transform();
}

}  // namespace busline
