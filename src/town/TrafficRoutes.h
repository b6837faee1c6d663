// Where the town's traffic goes, laid out from the street grid alone, so that a larger town gets
// its cars and walkers without a point set by hand: each block has a lane loop round it and a
// walk along its pavement, and neighbouring blocks share a walk that crosses the road between
// them. Blocks are grouped into zones of two or three blocks a side, whose traffic is out only
// while the bus is inside.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "town/TownLayout.h"

namespace busline {

class TrafficRoutes {
 public:
  // Driving on the right with the block on the right: every car turns right only, round its own
  // block, so no two loops cross and no two cars can wait on each other in a ring.
  static constexpr float kLaneFromKerb = 4.0f;
  static constexpr float kWalkFromKerb = 2.5f;  // on the pavement, clear of a bus cutting a corner
  static constexpr int kCornerSteps = 4;        // segments of a car's quarter turn

  // A closed path in travel order; the last point leads back to the first.
  using Loop = std::vector<glm::vec3>;

  struct Zone {
    TownLayout::Area area;  // its blocks and half of the roads around them, or all to the wall
    std::vector<Loop> lanes;
    std::vector<Loop> walks;
    std::vector<Loop> crossings;  // walks round two blocks, over the road between them
  };

  static std::vector<Zone> Generate(const TownLayout::Grid& grid);
  // The lane round `block`, clockwise seen from above (north up), turning round each corner.
  static Loop LaneAround(const TownLayout::Area& block);
  // The walk round `area`, inset to the middle of its pavement, anticlockwise.
  static Loop WalkAround(const TownLayout::Area& area);
  // Sizes of groups of two or three that make up `count` (a lone block only when count is 1).
  static std::vector<int> Split(int count);
  static float Length(const Loop& loop);
};

}  // namespace busline
