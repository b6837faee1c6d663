/*
 * Drains the tank one tick at a time in a routine that loops while ConsumingFuel is set. After
 * Awake the level changes here only through SetRemainingFuelAmount, which clamps it and redraws
 * the gauge, so bar, text and warning stay in step with it. Resuming and refuelling both replace
 * the one routine held in consumption, and both reward videos lead to Refuel. At zero the routine
 * clears the flag, opens the revive panel and tells the Manager.
 */
#include "session/Refueling.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "platform/ads/AdKit.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/text/Number.h"
#include "session/Manager.h"
#include "state/SpawnManagerScriptableObject.h"
#include "state/Tuning.h"
#include "uikit/SceneRefs.h"

namespace busline {

namespace {

// With one unit taken per tick, a tank of 150 units lasts 600 seconds.
constexpr float kTickSeconds = 4.0f;
constexpr double kWarningFill = 0.3;

}  // namespace

void Refueling::Awake() {
  assert(Data && "Refueling: set Data to SpawnManagerScriptableObject::Asset()");
  ConsumingFuel = false;  // a scene starts idle whatever the last one left
  // Taken as stored; Start sets the capacity first and then clamps this value against it.
  remainingFuel = Data->fuelAmount;
}

void Refueling::Start() {
  fuelAmount = Tuning::kTankSize;
  SetRemainingFuelAmount(remainingFuel);
}

void Refueling::SetRemainingFuelAmount(int units) {
  remainingFuel = std::clamp(units, 0, fuelAmount);
  ShowGauge();
}

// The warning follows the gauge in double precision: 45 of 150 units is a float fill just above
// 0.3, so it comes on from 44 units down.
float Refueling::ShowGauge() {
  const float fill = static_cast<float>(remainingFuel) / static_cast<float>(fuelAmount);
  SceneRefs::SetFill(fuelImage, fill);
  fuelValue = fill * 100.0f;
  // Rounded for display only: 44 of 150 units is a fuelValue of about 29.33 and reads 29.
  SceneRefs::SetText(fuelRemaing, platform::Number::Whole(std::lround(fuelValue)));
  SceneRefs::SetActive(outOfFuelText, static_cast<double>(fill) <= kWarningFill);
  return fill;
}

platform::Routine Refueling::ConsumeFueling() {
  co_await platform::NextFrame();
  while (ConsumingFuel) {
    co_await platform::WaitForSeconds(kTickSeconds);
    SetRemainingFuelAmount(remainingFuel - consumeFuelPerUnit);
    if (remainingFuel <= 0) {
      ConsumingFuel = false;
      SceneRefs::SetActive(fuelRevivePanel, true);
      Manager::Instance->OutOfFuel();
      co_return;
    }
  }
}

void Refueling::RestartConsumption() {
  // Stopping the old routine first keeps two from draining the tank together; a second resume just
  // begins the wait again.
  StopRoutine(consumption);
  consumption = StartRoutine(ConsumeFueling());
}

void Refueling::ResumeConsumeFuel() {
  ConsumingFuel = true;
  RestartConsumption();
}

void Refueling::PauseConsumeFuel() {
  StopRoutine(consumption);
  ConsumingFuel = false;
}

void Refueling::Refuel() {
  StopAllRoutines();
  platform::SceneManager::UnloadUnusedAssets();
  platform::Time::SetTimeScale(1.0f);
  SetRemainingFuelAmount(fuelAmount);
  // Running dry cleared the flag, and the new routine would end at its first check if it were
  // still false.
  ConsumingFuel = true;
  SceneRefs::SetActive(fuelRevivePanel, false);
  Manager::Instance->TurnDrivingControlsOn();
  RestartConsumption();
}

void Refueling::RewardedForRefuel(const std::string& param) {
  platform::AdKit::Get().ShowRewardedVideo(
      param, SceneRefs::WhileAlive<Refueling>(this, [](Refueling& r) { r.Refuel(); }));
}

void Refueling::RefillingOnRewardedAd(const std::string& param) {
  platform::AdKit::Get().ShowRewardedVideo(param,
                                           SceneRefs::WhileAlive<Refueling>(this, [](Refueling& r) {
                                             r.Refuel();
                                             Manager::Instance->FuelRefill();
                                           }));
}

void Refueling::GameFailed() {
  SceneRefs::SetActive(fuelRevivePanel, false);
  Manager::Instance->LevelFailedOutOfFuel();
}

}  // namespace busline
