// The mover of the town's cars and walkers: the order each mode visits the points in, and the
// last stretch of a step landing exactly on its point.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "support/GameFixture.h"
#include "traffic/Movement.h"
#include "traffic/Waypoint.h"

namespace busline {
namespace {

class MovementTest : public testsupport::GameFixture {
 protected:
  // A path of `count` points 10 m apart along +x, and a mover standing on its first point.
  Movement& MoverOnPath(int count) {
    auto* path = platform::GameObject::Create("Path")->AddComponent<Waypoint>();
    for (int i = 0; i < count; ++i) {
      platform::GameObject* point = platform::GameObject::Create("Point", &path->transform());
      point->transform().SetPosition({10.0f * static_cast<float>(i), 0.0f, 0.0f});
      path->points.emplace_back(&point->transform());
    }
    auto* mover = platform::GameObject::Create("Mover")->AddComponent<Movement>();
    mover->wayPoint = path;
    return *mover;
  }

  // The point the mover heads for after each of `steps` arrivals, teleporting it onto its point
  // before every step so that each step is an arrival.
  static std::vector<int> Visits(Movement& mover, int steps) {
    std::vector<int> visited;
    for (int i = 0; i < steps; ++i) {
      mover.transform().SetPosition(mover.wayPoint->points[mover.currentPoint]->position());
      mover.Advance(0.02f);
      visited.push_back(mover.currentPoint);
    }
    return visited;
  }
};

TEST_F(MovementTest, EachModeVisitsThePointsInItsOrder) {
  const struct {
    const char* name;
    int points;
    int start;
    bool sequence, repeat;
    std::vector<int> order;
  } cases[] = {
      // Ping-pong holds each end for one extra step.
      {"ping-pong on four points", 4, 0, true, false, {1, 2, 3, 3, 2, 1, 0, 0, 1}},
      {"ping-pong on two points", 2, 0, true, false, {1, 1, 0, 0, 1, 1}},
      {"loop from the last point", 3, 2, false, true, {0, 1, 2, 0}},
      // Ping-pong wins over loop when both are set.
      {"ping-pong and loop", 3, 0, true, true, {1, 2, 2, 1, 0, 0}},
      {"no mode stays on its point", 3, 1, false, false, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Movement& mover = MoverOnPath(c.points);
    mover.sequence = c.sequence;
    mover.repeat = c.repeat;
    mover.currentPoint = c.start;
    EXPECT_EQ(Visits(mover, static_cast<int>(c.order.size())), c.order);
  }
}

TEST_F(MovementTest, RandomModeDrawsEveryPointIncludingTheSameAgain) {
  platform::Random::InitState(7);
  Movement& mover = MoverOnPath(3);
  mover.random = true;
  const std::vector<int> visited = Visits(mover, 60);
  bool repeated = false;
  std::vector<bool> seen(3, false);
  for (std::size_t i = 0; i < visited.size(); ++i) {
    ASSERT_GE(visited[i], 0);
    ASSERT_LT(visited[i], 3);
    seen[static_cast<std::size_t>(visited[i])] = true;
    repeated = repeated || (i > 0 && visited[i] == visited[i - 1]);
  }
  EXPECT_EQ(seen, std::vector<bool>(3, true));
  EXPECT_TRUE(repeated);
  EXPECT_EQ(mover.randomPointIndex, visited.back());
}

TEST_F(MovementTest, MovesAtItsSpeedAndLandsExactlyOnAPointCloserThanAStep) {
  Movement& mover = MoverOnPath(2);
  mover.speed = 5.0f;
  mover.currentPoint = 1;
  mover.Advance(0.5f);
  EXPECT_NEAR(mover.transform().position().x, 2.5f, 1e-4f);
  EXPECT_NEAR(mover.distanceWaypoint, 10.0f, 1e-4f);
  // It faces where it goes.
  EXPECT_NEAR(mover.transform().forward().x, 1.0f, 1e-3f);
  mover.transform().SetPosition({9.9f, 0.0f, 0.0f});
  mover.Advance(0.5f);
  EXPECT_EQ(mover.transform().position(), glm::vec3(10.0f, 0.0f, 0.0f));
}

TEST_F(MovementTest, WithoutAPathOrWhileDisabledItStandsStill) {
  auto* lone = platform::GameObject::Create("Lone")->AddComponent<Movement>();
  lone->speed = 5.0f;
  engine.RunFor(10 * kFrame);
  EXPECT_EQ(lone->transform().position(), glm::vec3(0.0f));
  Movement& mover = MoverOnPath(2);
  mover.speed = 5.0f;
  mover.currentPoint = 1;
  mover.SetEnabled(false);
  engine.RunFor(10 * kFrame);
  EXPECT_EQ(mover.transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(mover.Velocity(), glm::vec3(0.0f));
  mover.SetEnabled(true);
  engine.RunFor(10 * kFrame);
  EXPECT_GT(mover.transform().position().x, 0.5f);
}

}  // namespace
}  // namespace busline
