// The bus's tank in a driving scene: drains while the bus is driven, shows the gauge and its
// warning, and opens the empty-tank panel when nothing is left.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/Tuning.h"

namespace busline {

struct SpawnManagerScriptableObject;

class Refueling : public platform::Component {
 public:
  // Cleared by everything that stops the bus for an event; a waiting tick still takes its unit.
  static inline bool ConsumingFuel = false;

  platform::Ref<platform::Image> fuelImage;
  platform::Ref<platform::Text> fuelRemaing;
  platform::Ref<platform::GameObject> outOfFuelText;
  platform::Ref<platform::GameObject> fuelRevivePanel;
  // The asset of SpawnManagerScriptableObject::Asset(), which lives for the whole run.
  SpawnManagerScriptableObject* Data = nullptr;
  int consumeFuelPerUnit = 1;

  int fuelAmount = Tuning::kTankSize;
  int remainingFuel = 0;
  float fuelValue = 0.0f;

  int RemainingFuelAmount() const { return remainingFuel; }
  // Kept within [0, fuelAmount], and shown on the gauge.
  void SetRemainingFuelAmount(int units);

  void ResumeConsumeFuel();
  void PauseConsumeFuel();
  void Refuel();
  void RewardedForRefuel(const std::string& param);
  void RefillingOnRewardedAd(const std::string& param);
  void GameFailed();

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::Routine ConsumeFueling();
  // The fraction of the tank left.
  float ShowGauge();
  void RestartConsumption();

  platform::RoutineHandle consumption;
};

}  // namespace busline
