#include "town/TrafficRoutes.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace busline {

namespace {

// The corners of a block, clockwise from the south-west, with the heading a car leaving each
// corner drives at, in radians from north.
struct Corner {
  float x = 0.0f;
  float z = 0.0f;
  float startAngle = 0.0f;  // where the turn round this corner starts, from the corner
};

glm::vec3 OnArc(const Corner& corner, float radius, float angle) {
  return {corner.x + radius * std::sin(angle), 0.0f, corner.z + radius * std::cos(angle)};
}

}  // namespace

TrafficRoutes::Loop TrafficRoutes::LaneAround(const TownLayout::Area& block) {
  // Clockwise round the block: up its west side, east along its north side, down its east side,
  // west along its south side. At each corner the car swings round it at the lane's distance.
  const float pi = glm::pi<float>();
  const Corner corners[] = {{block.x0, block.z0, pi},
                            {block.x0, block.z1, -pi / 2.0f},
                            {block.x1, block.z1, 0.0f},
                            {block.x1, block.z0, pi / 2.0f}};
  Loop loop;
  for (const Corner& corner : corners) {
    for (int step = 0; step <= kCornerSteps; ++step) {
      const float angle = corner.startAngle +
                          (pi / 2.0f) * static_cast<float>(step) / static_cast<float>(kCornerSteps);
      loop.push_back(OnArc(corner, kLaneFromKerb, angle));
    }
  }
  return loop;
}

TrafficRoutes::Loop TrafficRoutes::WalkAround(const TownLayout::Area& area) {
  const float x0 = area.x0 + kWalkFromKerb;
  const float z0 = area.z0 + kWalkFromKerb;
  const float x1 = area.x1 - kWalkFromKerb;
  const float z1 = area.z1 - kWalkFromKerb;
  return {{x0, 0.0f, z0}, {x1, 0.0f, z0}, {x1, 0.0f, z1}, {x0, 0.0f, z1}};
}

std::vector<int> TrafficRoutes::Split(int count) {
  std::vector<int> groups;
  while (count > 0) {
    const int size = count == 4 || count == 2 ? 2 : std::min(count, 3);
    groups.push_back(size);
    count -= size;
  }
  return groups;
}

float TrafficRoutes::Length(const Loop& loop) {
  float length = 0.0f;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    length += glm::distance(loop[i], loop[(i + 1) % loop.size()]);
  }
  return length;
}

std::vector<TrafficRoutes::Zone> TrafficRoutes::Generate(const TownLayout::Grid& grid) {
  std::vector<Zone> zones;
  const float halfRoad = grid.roadWidth / 2.0f;
  int i0 = 0;
  for (const int columns : Split(grid.blocksX)) {
    int j0 = 0;
    for (const int rows : Split(grid.blocksZ)) {
      Zone zone;
      const TownLayout::Area first = grid.Block(i0, j0);
      const TownLayout::Area last = grid.Block(i0 + columns - 1, j0 + rows - 1);
      // Zones at the edge of the town reach over its outer roads to the wall.
      zone.area = {i0 == 0 ? -grid.border : first.x0 - halfRoad,
                   j0 == 0 ? -grid.border : first.z0 - halfRoad,
                   i0 + columns == grid.blocksX ? grid.extentX() + grid.border : last.x1 + halfRoad,
                   j0 + rows == grid.blocksZ ? grid.extentZ() + grid.border : last.z1 + halfRoad};
      for (int i = i0; i < i0 + columns; ++i) {
        for (int j = j0; j < j0 + rows; ++j) {
          const TownLayout::Area block = grid.Block(i, j);
          zone.lanes.push_back(LaneAround(block));
          zone.walks.push_back(WalkAround(block));
          // Every other pair of neighbours in a row shares a walk over the road between them.
          if ((i - i0) % 2 == 0 && i + 1 < i0 + columns) {
            const TownLayout::Area east = grid.Block(i + 1, j);
            zone.crossings.push_back(WalkAround({block.x0, block.z0, east.x1, east.z1}));
          }
        }
      }
      zones.push_back(std::move(zone));
      j0 += rows;
    }
    i0 += columns;
  }
  return zones;
}

}  // namespace busline
