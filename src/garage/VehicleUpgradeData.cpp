/*
 * Each upgrade method puts its own value, amount and maximum through Stepped, which stops at the
 * maximum (78 plus 5 with a maximum of 80 gives 80), and leaves the step counters alone.
 */
#include "garage/VehicleUpgradeData.h"

#include <algorithm>

namespace busline {

float VehicleUpgradeData::Stepped(float value, int amount, float max) {
  if (value < max) {
    value += static_cast<float>(amount);
  }
  return std::min(value, max);
}

void VehicleUpgradeData::SpeedUpgrade() {
  speed = Stepped(speed, speedUpgradeAmount, SpeedMax);
}

void VehicleUpgradeData::HandlingUpgrade() {
  handling = Stepped(handling, handlingUpgradeAmount, HandlingMax);
}

void VehicleUpgradeData::BreaksUpgrade() {
  breaks = Stepped(breaks, breaksUpgradeAmount, BreaksMax);
}

void VehicleUpgradeData::RoadGripUpgrade() {
  roadGrip = Stepped(roadGrip, roadGripUpgradeAmount, RoadGripMax);
}

}  // namespace busline
