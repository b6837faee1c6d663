// The garage's upgrade records, one per bus in showroom order, made from the designer's values
// in the bus file. Changed in memory only: each visit of the garage starts from the designer's
// values and the steps the store holds.
#pragma once

#include <string>
#include <vector>

#include "garage/VehicleUpgradeData.h"
#include "state/BusCatalog.h"
#include "state/BusUpgrades.h"

namespace busline {

class UpgradeSystem {
 public:
  std::vector<VehicleUpgradeData> _UpgradeData;

  static UpgradeSystem FromCatalog(const BusCatalog& catalog);

  // One step of "speed", "handling", "breaks" or "roadgrip" on record `vehicleindex`; any other
  // name, or an index without a record, does nothing.
  void UpdateVehicleStatus(int vehicleindex, const std::string& wantToUpgrade);
  // Record `vehicleindex` as `steps` bought steps make it: the designer's values raised by each
  // step's amount, none past its maximum, however often it is asked.
  void ApplySteps(int vehicleindex, const BusUpgrades::Steps& steps);

  // The record of bus `index`, or null.
  VehicleUpgradeData* Record(int index);

 private:
  std::vector<VehicleUpgradeData> designed;  // as the bus file gives them
};

}  // namespace busline
