/*
 * Builds an upgrade record for each bus of the catalog and raises its values as steps are bought.
 * FromCatalog fills `designed` and copies it to `_UpgradeData`, and the upgrades then change only
 * that copy. UpdateVehicleStatus adds a single step to the copy, while ApplySteps works the four
 * values out again from `designed`, so repeating it cannot count a step twice. Both go through
 * Record, where an index out of range becomes null and so no change.
 */
#include "garage/UpgradeSystem.h"

#include <algorithm>

namespace busline {

namespace {

VehicleUpgradeData RecordOf(const BusCatalog::Bus& bus, int index) {
  const BusCatalog::Upgrades& u = bus.upgrades;
  VehicleUpgradeData record;
  record.name = bus.name;
  record.currentBusIndex = index;
  record.SpeedMax = u.speed.max;
  record.HandlingMax = u.handling.max;
  record.BreaksMax = u.brakes.max;
  record.RoadGripMax = u.roadGrip.max;
  record.VideosToUnlockBus = bus.videosToUnlock;
  record.speed = u.speed.value;
  record.handling = u.handling.value;
  record.breaks = u.brakes.value;
  record.roadGrip = u.roadGrip.value;
  record.durability = u.durability;
  record.speedUpgradeAmount = u.speed.step;
  record.handlingUpgradeAmount = u.handling.step;
  record.breaksUpgradeAmount = u.brakes.step;
  record.roadGripUpgradeAmount = u.roadGrip.step;
  return record;
}

// The designer's `value` after `steps` steps of `amount`, kept at `max`.
float Raised(float value, int steps, int amount, float max) {
  if (value >= max) {
    return max;
  }
  // A value of 70 with three steps of 5 and a maximum of 80 would reach 85 and is kept at 80.
  return std::min(value + static_cast<float>(steps * amount), max);
}

}  // namespace

UpgradeSystem UpgradeSystem::FromCatalog(const BusCatalog& catalog) {
  UpgradeSystem system;
  for (std::size_t i = 0; i < catalog.buses.size(); ++i) {
    system.designed.push_back(RecordOf(catalog.buses[i], static_cast<int>(i)));
  }
  system._UpgradeData = system.designed;
  return system;
}

// The pointer leads into `_UpgradeData`, so it must not be kept across a change of that vector's
// size.
VehicleUpgradeData* UpgradeSystem::Record(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _UpgradeData.size()) {
    return nullptr;
  }
  return &_UpgradeData[static_cast<std::size_t>(index)];
}

void UpgradeSystem::UpdateVehicleStatus(int vehicleindex, const std::string& wantToUpgrade) {
  VehicleUpgradeData* record = Record(vehicleindex);
  if (!record) {
    return;
  }
  if (wantToUpgrade == "speed") {
    record->SpeedUpgrade();
  } else if (wantToUpgrade == "handling") {
    record->HandlingUpgrade();
  } else if (wantToUpgrade == "breaks") {
    record->BreaksUpgrade();
  } else if (wantToUpgrade == "roadgrip") {
    record->RoadGripUpgrade();
  }
}

void UpgradeSystem::ApplySteps(int vehicleindex, const BusUpgrades::Steps& steps) {
  VehicleUpgradeData* record = Record(vehicleindex);
  // `_UpgradeData` is public and could differ in length from `designed`, so the index is checked
  // against both. Record has already ruled out a negative one.
  if (!record || static_cast<std::size_t>(vehicleindex) >= designed.size()) {
    return;
  }
  const VehicleUpgradeData& d = designed[static_cast<std::size_t>(vehicleindex)];
  // The counters take the steps as given, even where the value itself stops at its maximum.
  record->speedUpgradeCounter = steps.speed;
  record->breakUpgradeCounter = steps.brakes;
  record->gripUpgradeCounter = steps.roadGrip;
  record->handlingUpgradeCounter = steps.handling;
  record->speed = Raised(d.speed, steps.speed, d.speedUpgradeAmount, d.SpeedMax);
  record->breaks = Raised(d.breaks, steps.brakes, d.breaksUpgradeAmount, d.BreaksMax);
  record->roadGrip = Raised(d.roadGrip, steps.roadGrip, d.roadGripUpgradeAmount, d.RoadGripMax);
  record->handling = Raised(d.handling, steps.handling, d.handlingUpgradeAmount, d.HandlingMax);
}

}  // namespace busline
