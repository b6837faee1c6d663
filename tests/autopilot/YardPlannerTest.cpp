// The way across a yard: round obstacles with room to spare, through a gap only where the bus's
// centre fits, and no way at all where the yard is closed.
#include "autopilot/YardPlanner.h"

#include <gtest/gtest.h>

#include <vector>

namespace busline {
namespace {

// A yard 60 m square with a wall of obstacles across it at z = 0, open at `gapFrom`..`gapTo`.
std::vector<YardPlanner::Footprint> WallWithGap(float gapFrom, float gapTo) {
  return {{{-30.0f, -0.5f}, {gapFrom, 0.5f}}, {{gapTo, -0.5f}, {30.0f, 0.5f}}};
}

// Every point of the way is open, sampled every half metre along each stretch.
void ExpectOpenAllAlong(const YardPlanner& planner, const std::vector<glm::vec3>& way) {
  for (std::size_t i = 1; i < way.size(); ++i) {
    const glm::vec2 a(way[i - 1].x, way[i - 1].z);
    const glm::vec2 b(way[i].x, way[i].z);
    for (float t = 0.0f; t <= 1.0f; t += 0.5f / std::max(glm::distance(a, b), 0.5f)) {
      EXPECT_TRUE(planner.Open(glm::mix(a, b, t))) << "stretch " << i << " at " << t;
    }
  }
}

TEST(YardPlannerTest, TheWayGoesThroughTheGapAndKeepsItsDistance) {
  const YardPlanner planner({-30.0f, -30.0f}, {30.0f, 30.0f}, WallWithGap(10.0f, 24.0f), 3.0f);
  const glm::vec3 from(-20.0f, 0.0f, -20.0f);
  const glm::vec3 to(-20.0f, 0.0f, 20.0f);
  const std::vector<glm::vec3> way = planner.Plan(from, to);
  ASSERT_GE(way.size(), 3u);
  EXPECT_EQ(way.front(), from);
  EXPECT_EQ(way.back(), to);
  ExpectOpenAllAlong(planner, way);
  bool crossedInTheGap = false;
  for (const glm::vec3& corner : way) {
    crossedInTheGap |= std::abs(corner.z) < 4.0f && corner.x > 13.0f && corner.x < 21.0f;
  }
  EXPECT_TRUE(crossedInTheGap) << "the wall is crossed well inside its gap";
  EXPECT_FALSE(planner.Open({12.5f, 0.0f})) << "too near the gap's side for the bus's centre";
  EXPECT_FALSE(planner.Open({-28.0f, 10.0f})) << "too near the yard's wall";
}

TEST(YardPlannerTest, AGapNarrowerThanTheBusLeavesNoWay) {
  const YardPlanner planner({-30.0f, -30.0f}, {30.0f, 30.0f}, WallWithGap(10.0f, 14.0f), 3.0f);
  EXPECT_TRUE(planner.Plan({-20.0f, 0.0f, -20.0f}, {-20.0f, 0.0f, 20.0f}).empty());
}

TEST(YardPlannerTest, AnEndTooNearAnObstacleIsLeftByTheNearestOpenCell) {
  const YardPlanner planner({-30.0f, -30.0f}, {30.0f, 30.0f}, WallWithGap(10.0f, 24.0f), 3.0f);
  const glm::vec3 from(-20.0f, 0.0f, -1.5f);  // against the wall of obstacles
  const std::vector<glm::vec3> way = planner.Plan(from, {20.0f, 0.0f, 20.0f});
  ASSERT_GE(way.size(), 2u);
  EXPECT_EQ(way.front(), from);
  EXPECT_TRUE(planner.Open({way[1].x, way[1].z}));
  EXPECT_LT(way[1].z, 0.0f) << "it backs out on its own side";
}

}  // namespace
}  // namespace busline
