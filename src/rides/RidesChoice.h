// The pickup points of one side of the town, split by fare.
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace busline {

struct RidesChoice {
  std::vector<platform::Ref<platform::GameObject>> highFarePickupPoints;
  std::vector<platform::Ref<platform::GameObject>> lowFarePickupPoints;
};

}  // namespace busline
