// What a bus station looks like: a brick hall on a plinth with a glazed front and door, a flat
// roof, a canopy on posts over a raised platform with its yellow edge line and benches, and a
// sign with a bus on it above the canopy. Everything goes into the town's batch, so both stations
// together cost no draw of their own; the posts join the town's solids.
#pragma once

#include <glm/glm.hpp>

#include "town/StaticBatch.h"
#include "town/TownLayout.h"
#include "town/TownVariantLook.h"

namespace busline {

class StationBuilder {
 public:
  // The hall, which is the station's collider; the canopy and platform reach out in front of it.
  static constexpr glm::vec3 kHallSize{8.0f, 3.5f, 2.5f};

  // The station at `pose`, its front (and canopy) facing the pose's forward.
  static void Build(StaticBatch& batch, const TownLayout::Pose& pose, const TownVariantLook& look);
};

}  // namespace busline
