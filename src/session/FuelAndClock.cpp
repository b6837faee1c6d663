#include "session/FuelAndClock.h"

#include "platform/core/Time.h"
#include "session/CareerModeTimer.h"
#include "session/Manager.h"
#include "session/Refueling.h"
#include "state/MoneyManager.h"
#include "state/Tuning.h"
#include "uikit/SceneRefs.h"

namespace busline {

namespace {

constexpr float kDrivingDrag = 0.015f;
constexpr float kEmptyTankDrag = 6.0f;

}  // namespace

void FuelAndClock::StartConsumeFuel() {
  manager.refueling->ResumeConsumeFuel();
}

void FuelAndClock::StopFuelAndClock() {
  Refueling::ConsumingFuel = false;
  if (manager.InCareer()) {
    CareerModeTimer::timer = false;
    if (CareerModeTimer* clock = CareerModeTimer::Instance.Get()) {
      clock->StopLevelTimer();
    }
  }
}

void FuelAndClock::ShowFuelRefillPanel() {
  manager.FadeImage(true);
  SceneRefs::SetActive(manager.fuelRefillPanel, true);
}

void FuelAndClock::CloseFuelRefillPanel() {
  manager.ClickSound();
  platform::Time::SetTimeScale(1.0f);
  SceneRefs::SetActive(manager.fuelRefillPanel, false);
  manager.AllowControl(true);
  manager.SetDrag(kDrivingDrag);
  manager.SetDrivingVolumes(true);
}

void FuelAndClock::CancelFuelRefill() {
  CloseFuelRefillPanel();
  manager.refueling->ResumeConsumeFuel();
}

// Consumption restarts through the Refuel() that goes with every call.
void FuelAndClock::FuelRefill() {
  CloseFuelRefillPanel();
  StartCareerCountdown();
}

void FuelAndClock::RefuelOnCoins() {
  manager.ClickSound();
  if (manager.ReadCash() < Tuning::kRefillPrice) {
    SceneRefs::SetActive(manager.watchVideoPanel, true);
    return;
  }
  MoneyManager* wallet = Manager::Wallet();
  if (!wallet) {
    return;
  }
  wallet->SubtractMoney(Tuning::kRefillPrice);
  manager.ShowCurrency();
  FuelRefill();
  manager.refueling->Refuel();
}

// The whole game stands still behind the empty-tank panel.
void FuelAndClock::OutOfFuel() {
  manager.SetDrag(kEmptyTankDrag);
  manager.SetDrivingVolumes(false);
  manager.AllowControl(false);
  platform::Time::SetTimeScale(0.0f);
}

void FuelAndClock::LevelFailedOutOfFuel() {
  manager.rideCycle.FailWith("OutOfFuel");
}

// The flag is the guard, and it is set before the countdown's first step reads it. The clock
// waits while the engine start is still offered: the level's time is driving time, and pressing
// Start brings the countdown in.
void FuelAndClock::StartCareerCountdown() {
  CareerModeTimer* clock = CareerModeTimer::Instance.Get();
  const bool startOffered = manager.engineStartBtn && manager.engineStartBtn->activeSelf();
  if (!manager.InCareer() || !clock || CareerModeTimer::timer || startOffered) {
    return;
  }
  CareerModeTimer::timer = true;
  clock->TimerCoroutine = clock->StartRoutine(clock->StartTimer());
}

}  // namespace busline
