// The blocks' buildings, as their district gives them: terraced houses with pitched roofs round a
// green yard, shops with shop windows and awnings under flat roofs, office towers with rooftop
// plant. Walls, windows, doors and roofs go into the town's merged meshes, each building's box
// into its solids.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "town/StaticBatch.h"
#include "town/TownLayout.h"
#include "town/TownVariantLook.h"

namespace busline {

class BuildingBuilder {
 public:
  // The drawn parts go into `batch`, with a share of the windows lit where the look says so.
  static void Build(const TownLayout& town, const TownVariantLook& look, StaticBatch& batch);
  // The ground of block (i, j) that buildings may take: inside its sidewalks, less the fuel lots.
  static std::vector<TownLayout::Area> Plots(const TownLayout& town, int i, int j);
  // The place on a building's street face nearest `near` (within `reach`), facing the street:
  // where a door of that building may stand. None where no building faces `near`.
  static std::optional<TownLayout::Pose> FrontNear(const TownLayout& town, glm::vec3 near,
                                                   float reach);
};

}  // namespace busline
