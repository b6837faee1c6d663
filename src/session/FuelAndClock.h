// The driving session's fuel and career clock, a part of the session manager: the refill panel
// of the fuel bays, refilling for coins, the empty tank, and the career level's countdown, which
// runs only while the bus is driven. The tank itself is the scene's Refueling component, the
// countdown its CareerModeTimer.
#pragma once

namespace busline {

class Manager;

class FuelAndClock {
 public:
  explicit FuelAndClock(Manager& owner) : manager(owner) {}

  void StartConsumeFuel();
  void StopFuelAndClock();
  void ShowFuelRefillPanel();
  void CancelFuelRefill();
  void RefuelOnCoins();
  void FuelRefill();
  void OutOfFuel();
  void LevelFailedOutOfFuel();
  // Only one countdown may run, and none while the engine start is still offered.
  void StartCareerCountdown();

 private:
  void CloseFuelRefillPanel();

  Manager& manager;
};

}  // namespace busline
