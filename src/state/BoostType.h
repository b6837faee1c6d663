// What a boost pickup gives when its video is watched. The value names are part of the pickups'
// video placements ("DayScene_Boost_VehicleSpeed") and of the town file's pickup list.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace busline {

enum class BoostType { VehicleChange = 0, VehicleHealth = 1, VehicleSpeed = 2, VehicleWash = 3 };

inline constexpr std::array<std::string_view, 4> kBoostTypeNames = {
    "VehicleChange", "VehicleHealth", "VehicleSpeed", "VehicleWash"};

inline std::string_view BoostTypeName(BoostType type) {
  return kBoostTypeNames[static_cast<std::size_t>(type)];
}

inline std::optional<BoostType> BoostTypeNamed(std::string_view name) {
  for (std::size_t i = 0; i < kBoostTypeNames.size(); ++i) {
    if (kBoostTypeNames[i] == name) {
      return static_cast<BoostType>(i);
    }
  }
  return std::nullopt;
}

}  // namespace busline
