// The controller of the garage scene "Selection": one bus of the showroom at a time, owned or
// for sale (coins, or a number of reward videos), the upgrade panel of the shown bus, coins for
// a video when coins run short, and the way on to the chosen mode with the shown bus or back to
// the menu's modes.
#pragma once

#include <string>

#include "garage/GarageScene.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace busline {

// The scene references are the fields of GarageScene, which the garage is wired with.
class Garage : public platform::Component, public GarageScene {
 public:
  static inline int vehicleIndex = 0;  // the bus shown

  // Takes the scene's references, before the garage's object is first enabled.
  void Wire(const GarageScene& scene) { static_cast<GarageScene&>(*this) = scene; }

  // Run-time state.
  std::string sceneName;  // what play loads: the mode the menu chose
  int currentCash = 0;
  std::string vehName;
  int vehPrice = 0;
  bool vehLockStatus = false;

  // The showroom.
  void NextVehicle();
  void PreVehicle();
  void Vehicle(int index);
  void BuyVehicle();
  void RewardedToUnlockCars();
  void IncreaseVideoCounter();
  void RewardedAdForCoins(const std::string& placementName);
  void RewardCoins(int rewardAmount);
  void OnVehicleSelect();
  void Back();
  void ClickSound();

  // The upgrade panel.
  void UpgradeSpec(const std::string& specName);
  void UpdateSpecsValues();
  void UpgradeVehicleSpecs();
  void UpgradePanelStatus(bool state);

  // The price of the next step after `steps` steps.
  static int StepPrice(int steps) { return 100 * steps + 100; }
  // "2 / 5": the steps an upgrade has taken of the most it takes.
  static std::string StepsShown(int steps);
  // "1 / 3": the videos watched of those that unlock the bus.
  static std::string VideosShown(int watched, int needed);

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override { vehicleIndex = 0; }

 private:
  // The scene play loads: the mode the menu chose, or the first mode for a garage entered
  // without one.
  void TakeMode();
  void ShowCurrency();
  void Step(int by);
  platform::Routine LoadAsync(std::string scene);
};

}  // namespace busline
