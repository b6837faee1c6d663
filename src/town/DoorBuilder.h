// A door in the building that faces each bus stop, which swings open when the bus pulls into the
// stop: the passengers' house or shop, as it were, opening to see them off.
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "town/TownLayout.h"
#include "traffic/OpenDoor.h"

namespace busline {

class DoorBuilder {
 public:
  // A door no further than this from its stop: beyond, no building faces the stop.
  static constexpr float kReach = 14.0f;

  static std::vector<platform::Ref<OpenDoor>> Build(platform::Scene& scene, const TownLayout& town);
};

}  // namespace busline
