// The session manager's side of the fuel: the refill panel of the fuel bays, refilling for coins
// and the empty tank.
#include <string>

#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/vehicle/CarController.h"
#include "session/Manager.h"
#include "session/Refueling.h"
#include "state/MoneyManager.h"
#include "state/PlayerPrefsHandler.h"
#include "state/Tuning.h"
#include "uikit/SceneRefs.h"

namespace busline {

namespace {

constexpr float kDrivingDrag = 0.015f;
constexpr float kEmptyTankDrag = 6.0f;

}  // namespace

void Manager::StartConsumeFuel() {
  refueling->ResumeConsumeFuel();
}

void Manager::ShowFuelRefillPanel() {
  FadeImage(true);
  SceneRefs::SetActive(fuelRefillPanel, true);
}

void Manager::CloseFuelRefillPanel() {
  ClickSound();
  platform::Time::SetTimeScale(1.0f);
  SceneRefs::SetActive(fuelRefillPanel, false);
  AllowControl(true);
  SetDrag(kDrivingDrag);
  SetDrivingVolumes(true);
}

void Manager::CancelFuelRefill() {
  CloseFuelRefillPanel();
  refueling->ResumeConsumeFuel();
}

// Consumption restarts through the Refuel() that goes with every call.
void Manager::FuelRefill() {
  CloseFuelRefillPanel();
  StartCareerCountdown();
}

void Manager::RefuelOnCoins() {
  ClickSound();
  currentCash = MoneyManager::Balance();
  if (currentCash < Tuning::kRefillPrice) {
    SceneRefs::SetActive(watchVideoPanel, true);
    return;
  }
  MoneyManager* wallet = Wallet();
  if (!wallet) {
    return;
  }
  wallet->SubtractMoney(Tuning::kRefillPrice);
  ShowCurrency();
  FuelRefill();
  refueling->Refuel();
}

// The whole game stands still behind the empty-tank panel.
void Manager::OutOfFuel() {
  SetDrag(kEmptyTankDrag);
  SetDrivingVolumes(false);
  AllowControl(false);
  platform::Time::SetTimeScale(0.0f);
}

void Manager::LevelFailedOutOfFuel() {
  FailWith("OutOfFuel");
}

}  // namespace busline
