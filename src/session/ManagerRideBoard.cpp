// How the session manager offers an open-world ride: once the introductory rides are behind the
// player, the scene's ride board lets them pick one (the accepted card dispatches it); until
// then, and where a scene has no board, the dispatch places the ride at once.
#include "platform/storage/PlayerPrefs.h"
#include "rides/PassengerManager.h"
#include "rides/RideSelectionManager.h"
#include "session/Manager.h"
#include "state/PlayerPrefsHandler.h"
#include "state/StoredNumber.h"
#include "state/Tuning.h"

namespace busline {

void Manager::OfferRide(int rideType) {
  RideSelectionManager* board = RideSelectionManager::Instance.Get();
  const bool introduced =
      StoredNumber::Read(PlayerPrefsHandler::FirstFiveRidesCount, 0, Tuning::kIntroductoryRides) >=
      Tuning::kIntroductoryRides;
  if (board && introduced && !InCareer()) {
    board->ShowBoard();
    return;
  }
  PassengerManager::Instance->SelectRide(rideType);
}

}  // namespace busline
