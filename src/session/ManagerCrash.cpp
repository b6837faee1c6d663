// The session manager's crash penalty: a pedestrian knocked down by the bus costs coins.
#include "session/Manager.h"
#include "state/MoneyManager.h"
#include "state/Tuning.h"
#include "uikit/SceneRefs.h"

namespace busline {

void Manager::RemoveCrashCash() {
  // Off and on again, so that the notice starts over at every hit.
  SceneRefs::SetActive(crashToast, false);
  if (MoneyManager* wallet = Wallet()) {
    wallet->SubtractMoney(Tuning::kCrashPenalty);
  }
  ShowCurrency();
  SceneRefs::SetActive(crashToast, true);
}

}  // namespace busline
