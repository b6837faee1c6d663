// The blocks' buildings, as their district gives them: terraced houses with pitched roofs round a
// green yard, shops with shop windows and awnings under flat roofs, office towers with rooftop
// plant. Walls, windows, doors and roofs go into the town's merged meshes, each building's box
// into its solids.
#pragma once

#include <vector>

#include "town/StaticBatch.h"
#include "town/TownLayout.h"

namespace busline {

class BuildingBuilder {
 public:
  // The drawn parts go into `batch`; at night a share of the windows is lit.
  static void Build(const TownLayout& town, bool night, StaticBatch& batch);
  // The ground of block (i, j) that buildings may take: inside its sidewalks, less the fuel lots.
  static std::vector<TownLayout::Area> Plots(const TownLayout& town, int i, int j);
};

}  // namespace busline
