// The traffic's routes laid from a street grid: every bit of road is in exactly one zone, and
// the lane loops of different blocks never come near each other, so cars of two loops can never
// wait on each other.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "town/TrafficRoutes.h"

namespace busline {
namespace {

TownLayout::Grid Grid(int blocksX, int blocksZ) {
  TownLayout::Grid grid;
  grid.blocksX = blocksX;
  grid.blocksZ = blocksZ;
  grid.blockSize = 44.0f;
  grid.roadWidth = 16.0f;
  grid.sidewalk = 4.0f;
  grid.border = 14.0f;
  return grid;
}

TEST(TrafficRoutesTest, ZonesCoverEveryRoadOnceAndGroupTwoOrThreeBlocksASide) {
  EXPECT_EQ(TrafficRoutes::Split(1), (std::vector<int>{1}));
  EXPECT_EQ(TrafficRoutes::Split(4), (std::vector<int>{2, 2}));
  EXPECT_EQ(TrafficRoutes::Split(5), (std::vector<int>{3, 2}));
  EXPECT_EQ(TrafficRoutes::Split(6), (std::vector<int>{3, 3}));
  EXPECT_EQ(TrafficRoutes::Split(7), (std::vector<int>{3, 2, 2}));
  for (const auto& [x, z] : {std::pair{4, 5}, std::pair{6, 6}, std::pair{1, 3}}) {
    SCOPED_TRACE(std::to_string(x) + " x " + std::to_string(z));
    const TownLayout::Grid grid = Grid(x, z);
    const std::vector<TrafficRoutes::Zone> zones = TrafficRoutes::Generate(grid);
    std::size_t lanes = 0;
    for (const TrafficRoutes::Zone& zone : zones) {
      lanes += zone.lanes.size();
    }
    EXPECT_EQ(lanes, static_cast<std::size_t>(x * z));
    for (float px = 0.5f; px < grid.extentX(); px += 3.0f) {
      for (float pz = 0.5f; pz < grid.extentZ(); pz += 3.0f) {
        const glm::vec3 point{px, 0.0f, pz};
        if (!grid.OnRoad(point)) {
          continue;
        }
        int covering = 0;
        for (const TrafficRoutes::Zone& zone : zones) {
          covering += zone.area.Contains(point) ? 1 : 0;
        }
        ASSERT_EQ(covering, 1) << "at " << px << ", " << pz;
      }
    }
  }
}

TEST(TrafficRoutesTest, LaneLoopsRunClockwiseInTheirLaneAndKeepApart) {
  const TownLayout::Grid grid = Grid(3, 2);
  std::vector<TrafficRoutes::Loop> loops;
  for (const TrafficRoutes::Zone& zone : TrafficRoutes::Generate(grid)) {
    loops.insert(loops.end(), zone.lanes.begin(), zone.lanes.end());
  }
  // Up the west side of the first block, in the lane 4 m off its kerb.
  const TownLayout::Area first = grid.Block(0, 0);
  const TrafficRoutes::Loop& loop = TrafficRoutes::LaneAround(first);
  const glm::vec3 westEnd = loop[TrafficRoutes::kCornerSteps];
  const glm::vec3 northStart = loop[TrafficRoutes::kCornerSteps + 1];
  EXPECT_NEAR(westEnd.x, first.x0 - TrafficRoutes::kLaneFromKerb, 1e-3f);
  EXPECT_NEAR(northStart.x, first.x0 - TrafficRoutes::kLaneFromKerb, 1e-3f);
  EXPECT_GT(northStart.z, westEnd.z);
  for (std::size_t a = 0; a < loops.size(); ++a) {
    for (std::size_t b = a + 1; b < loops.size(); ++b) {
      for (const glm::vec3& p : loops[a]) {
        for (const glm::vec3& q : loops[b]) {
          ASSERT_GT(glm::distance(p, q), 2.0f * TrafficRoutes::kLaneFromKerb - 0.5f);
        }
      }
    }
  }
}

}  // namespace
}  // namespace busline
