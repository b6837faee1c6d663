// What a boost pickup grants; the value names appear in the boosts' video placements.
#pragma once

#include <string>

namespace busline {

enum class BoostType { VehicleChange = 0, VehicleHealth = 1, VehicleSpeed = 2, VehicleWash = 3 };

inline std::string BoostName(BoostType type) {
  switch (type) {
    case BoostType::VehicleChange:
      return "VehicleChange";
    case BoostType::VehicleHealth:
      return "VehicleHealth";
    case BoostType::VehicleSpeed:
      return "VehicleSpeed";
    case BoostType::VehicleWash:
      return "VehicleWash";
  }
  return "VehicleWash";
}

}  // namespace busline
