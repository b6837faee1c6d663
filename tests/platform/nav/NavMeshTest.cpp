// The navigation mesh baked by real Recast from roads built in the test, and paths through it
// by real Detour, on a headless engine.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MeshFilter.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBakeCache.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/RoadGrid.h"

namespace platform {
namespace {

using navtest::QuadMesh;
using navtest::RoadGrid;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// 3 × 3 blocks of 24 m between 8 m roads: roads centred on 4, 36, 68 and 100 m.
constexpr RoadGrid kGrid{3, 24.0f, 8.0f};

float FlatDistance(glm::vec3 a, glm::vec3 b) {
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

float Length(const NavMeshPath& path) {
  float length = 0.0f;
  for (std::size_t i = 1; i < path.corners.size(); ++i) {
    length += glm::distance(path.corners[i - 1], path.corners[i]);
  }
  return length;
}

GameObject* AddGround(MeshPtr mesh, int area = 0, Transform* parent = nullptr) {
  GameObject* ground = GameObject::Create("ground", parent);
  ground->AddComponent<MeshFilter>()->mesh = std::move(mesh);
  ground->AddComponent<NavMeshSource>()->area = area;
  return ground;
}

NavMeshPath PathBetween(glm::vec3 from, glm::vec3 to, int areaMask = NavMesh::AllAreas) {
  NavMeshPath path;
  path.corners = {glm::vec3(-1.0f)};  // left over from an earlier query: must not survive
  path.status = NavMeshPathStatus::Complete;
  const bool found = NavMesh::CalculatePath(from, to, areaMask, path);
  EXPECT_EQ(found, !path.corners.empty());
  return path;
}

class NavMeshTest : public ::testing::Test {
 protected:
  void BakeGrid() {
    AddGround(kGrid.RoadMesh());
    surface->BuildNavMesh();
    ASSERT_GT(surface->polygonCount(), 0);
  }

  Engine engine;
  NavMeshSurface* surface = GameObject::Create("navigation")->AddComponent<NavMeshSurface>();
};

TEST_F(NavMeshTest, ARouteAcrossTheGridKeepsToTheRoads) {
  BakeGrid();
  const glm::vec3 from(kGrid.RoadCentre(0), 0.0f, kGrid.BlockCentre(0));
  const glm::vec3 to(kGrid.RoadCentre(3), 0.0f, kGrid.BlockCentre(2));
  const NavMeshPath path = PathBetween(from, to);
  ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u) << "no straight way through the blocks";
  EXPECT_LT(FlatDistance(path.corners.front(), from), 0.3f);
  EXPECT_LT(FlatDistance(path.corners.back(), to), 0.3f);
  // Every corner and every point between corners lies on a road, just above it.
  for (std::size_t i = 1; i < path.corners.size(); ++i) {
    const glm::vec3 a = path.corners[i - 1], b = path.corners[i];
    for (float t = 0.0f; t <= 1.0f; t += 0.25f / glm::distance(a, b)) {
      const glm::vec3 point = glm::mix(a, b, t);
      ASSERT_TRUE(kGrid.OnRoad(point))
          << "segment " << i << " leaves the road at (" << point.x << ", " << point.z << ")";
      ASSERT_NEAR(point.y, 0.0f, 0.5f);
    }
  }
  // Cutting the inside of the crossings makes it shorter than the blocks' edges, never longer.
  EXPECT_LE(Length(path), std::abs(to.x - from.x) + std::abs(to.z - from.z));
  EXPECT_GE(Length(path), glm::distance(from, to));
}

// The crossings where a route turns, in order. The bus's clearance rounds each block's corner,
// so a turn gives one or two corners, all inside its crossing.
std::vector<glm::ivec2> TurnCrossings(const NavMeshPath& path) {
  std::vector<glm::ivec2> crossings;
  for (std::size_t i = 1; i + 1 < path.corners.size(); ++i) {
    const glm::vec3 corner = path.corners[i];
    EXPECT_TRUE(kGrid.InCrossing(corner)) << "a turn at (" << corner.x << ", " << corner.z << ")";
    if (crossings.empty() || crossings.back() != kGrid.CrossingOf(corner)) {
      crossings.push_back(kGrid.CrossingOf(corner));
    }
  }
  return crossings;
}

struct TurnCase {
  std::string name;
  glm::vec3 from, to;
  std::vector<glm::ivec2> turns;  // the crossings turned at
};

class RouteTurnTest : public NavMeshTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RouteTurnTest, CornersComeOnlyWhereTheRouteTurns) {
  BakeGrid();
  const TurnCase& route = GetParam();
  const NavMeshPath path = PathBetween(route.from, route.to);
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  EXPECT_EQ(TurnCrossings(path), route.turns);
  EXPECT_GE(path.corners.size(), 2 + route.turns.size());
  EXPECT_LE(path.corners.size(), 2 + 2 * route.turns.size());
}

INSTANTIATE_TEST_SUITE_P(
    Routes, RouteTurnTest,
    ::testing::Values(
        // Along the left road past two crossings: just its two ends.
        TurnCase{"Straight", {4, 0, 20}, {4, 0, 84}, {}},
        // Down the left road and round the corner crossing onto the bottom road.
        TurnCase{"LTurn", {4, 0, 20}, {20, 0, 4}, {{0, 0}}},
        // Round the left side of the first block, from the road below it to the road above.
        TurnCase{"UTurn", {14, 0, 4}, {14, 0, 36}, {{0, 0}, {0, 1}}}),
    [](const auto& test) { return test.param.name; });

struct OffMeshCase {
  std::string name;
  glm::vec3 from, to;
};

class OffMeshTest : public NavMeshTest, public ::testing::WithParamInterface<OffMeshCase> {};

TEST_P(OffMeshTest, AnEndAwayFromTheMeshGivesNoPath) {
  BakeGrid();
  const NavMeshPath path = PathBetween(GetParam().from, GetParam().to);
  EXPECT_TRUE(path.corners.empty());
  EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, OffMeshTest,
    ::testing::Values(
        OffMeshCase{"GoalInsideABlock", {4, 0, 20}, {20, 0, 20}},
        OffMeshCase{"StartInsideABlock", {52, 0, 52}, {4, 0, 20}},
        OffMeshCase{"GoalHighAboveTheRoad", {4, 0, 20}, {4, 30, 84}},
        OffMeshCase{"GoalOutsideTheTown", {4, 0, 20}, {200, 0, 20}},
        OffMeshCase{"GoalNotANumber", {4, 0, 20}, {kNaN, 0, 20}},
        OffMeshCase{"StartInfinite", {std::numeric_limits<float>::infinity(), 0, 20}, {4, 0, 84}}),
    [](const auto& test) { return test.param.name; });

TEST_F(NavMeshTest, AGoalOnAnIslandGivesThePathToTheClosestReachablePoint) {
  // A patch of road 6 m beyond the grid's right edge (x = 104), not joined to it.
  AddGround(QuadMesh(110.0f, 0.0f, 120.0f, 10.0f));
  BakeGrid();
  const glm::vec3 island(115.0f, 0.0f, 5.0f);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({4, 0, 20}, island, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
  ASSERT_GE(path.corners.size(), 2u);
  // The grid's edge less the bus's clearance, level with the island.
  const glm::vec3 end = path.corners.back();
  EXPECT_NEAR(end.x, kGrid.extent() - surface->agentRadius, 1.0f);
  EXPECT_NEAR(end.z, 5.0f, 1.0f);
  // The island itself is on the mesh: a path on it is complete.
  EXPECT_EQ(PathBetween({112, 0, 5}, island).status, NavMeshPathStatus::Complete);
}

TEST(NavMeshBakeTest, SourcesAreBakedInWorldSpaceThroughTheirTransforms) {
  struct Case {
    const char* name;
    glm::vec3 scale;
  };
  // A mirrored scale turns the triangles' winding round; they must still face up.
  for (const Case& placement : {Case{"scaled", {8, 1, 60}}, Case{"mirrored", {-8, 1, 60}}}) {
    SCOPED_TRACE(placement.name);
    Engine engine;
    auto* town = GameObject::Create("town");
    town->transform().SetPosition({50, 2, 10});
    town->transform().SetEulerAngles({0, 90, 0});  // the road's length (local z) along world x
    AddGround(QuadMesh(-0.5f, -0.5f, 0.5f, 0.5f), 0, &town->transform())
        ->transform()
        .SetLocalScale(placement.scale);
    auto* baked = GameObject::Create("navigation")->AddComponent<NavMeshSurface>();
    baked->BuildNavMesh();
    // The road now spans x 20..80 and z 6..14 at height 2.
    const NavMeshPath path = PathBetween({24, 2, 10}, {76, 2, 10});
    ASSERT_EQ(path.corners.size(), 2u);
    EXPECT_NEAR(path.corners.back().x, 76.0f, 0.3f);
    EXPECT_NEAR(path.corners.back().y, 2.0f, 0.5f);
    EXPECT_TRUE(PathBetween({50, 2, 30}, {50, 2, 10}).corners.empty()) << "nothing across z";
  }
}

// A scene built again from the same town gets a copy of the first bake's mesh; a change of the
// ground or of the settings bakes anew.
TEST(NavMeshBakeTest, TheSameGroundAndSettingsAreBakedOnce) {
  struct Baked {
    int bakes;
    int polygons;
    std::vector<glm::vec3> route;
  };
  const auto build = [](float roadWidth, float agentRadius) {
    Engine engine;  // a scene of its own, as a town built again
    AddGround(RoadGrid{3, 24.0f, roadWidth}.RoadMesh());
    auto* surface = GameObject::Create("navigation")->AddComponent<NavMeshSurface>();
    surface->agentRadius = agentRadius;
    const int before = NavMeshBakeCache::bakeCount();
    surface->BuildNavMesh();
    return Baked{NavMeshBakeCache::bakeCount() - before, surface->polygonCount(),
                 PathBetween({4, 0, 4}, {100, 0, 100}).corners};
  };
  const Baked first = build(9.0f, 1.25f);
  EXPECT_EQ(first.bakes, 1);
  ASSERT_GT(first.polygons, 0);
  const Baked again = build(9.0f, 1.25f);
  EXPECT_EQ(again.bakes, 0);
  EXPECT_EQ(again.polygons, first.polygons);
  EXPECT_EQ(again.route, first.route);
  EXPECT_EQ(build(10.0f, 1.25f).bakes, 1) << "wider roads";
  EXPECT_EQ(build(9.0f, 2.0f).bakes, 1) << "a wider agent";
  EXPECT_EQ(build(9.0f, 1.25f).bakes, 0) << "the first town is still kept";
}

TEST_F(NavMeshTest, TheAreaMaskChoosesWhichGroundARouteMayUse) {
  // One straight road, its first half in area 0 and its second in area 3.
  AddGround(QuadMesh(0, 0, 8, 30), 0);
  AddGround(QuadMesh(0, 30, 8, 60), 3);
  surface->BuildNavMesh();
  const glm::vec3 from(4, 0, 10), to(4, 0, 50);
  struct Case {
    int mask;
    bool found;
  };
  for (const Case& filter : {Case{NavMesh::AllAreas, true}, Case{(1 << 0) | (1 << 3), true},
                             Case{1 << 0, false}, Case{1 << 3, false}, Case{0, false}}) {
    SCOPED_TRACE(filter.mask);
    const NavMeshPath path = PathBetween(from, to, filter.mask);
    EXPECT_EQ(path.status, filter.found ? NavMeshPathStatus::Complete : NavMeshPathStatus::Invalid);
    EXPECT_EQ(path.corners.size(), filter.found ? 2u : 0u);
  }
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestPointOfTheMeshWithinReach) {
  BakeGrid();
  struct Case {
    const char* name;
    glm::vec3 point;
    float maxDistance;
    bool found;
    glm::vec3 expected;
  };
  // The block starts at 8 m; the clearance rounds up to whole cells.
  const float roadEdge = kGrid.roadWidth - surface->agentRadius - surface->cellSize / 2.0f;
  for (const Case& sample : {
           Case{"above the road", {4, 1.5f, 20}, 2.0f, true, {4, 0, 20}},
           Case{"in a block, out of reach", {12, 0, 20}, 2.0f, false, {}},
           Case{"in a block, within reach", {12, 0, 20}, 8.0f, true, {roadEdge, 0, 20}},
           Case{"negative reach", {4, 0, 20}, -1.0f, false, {}},
           Case{"not a number", {kNaN, 0, 20}, 2.0f, false, {}},
       }) {
    SCOPED_TRACE(sample.name);
    glm::vec3 hit(-1.0f);
    ASSERT_EQ(NavMesh::SamplePosition(sample.point, &hit, sample.maxDistance), sample.found);
    if (sample.found) {
      EXPECT_NEAR(hit.x, sample.expected.x, 0.6f);
      EXPECT_NEAR(hit.y, sample.expected.y, 0.5f);
      EXPECT_NEAR(hit.z, sample.expected.z, 0.6f);
      EXPECT_TRUE(NavMesh::SamplePosition(sample.point, nullptr, sample.maxDistance));
    }
  }
}

TEST(NavMeshBakeTest, BakesWithNothingDrivableGiveAnEmptyMesh) {
  struct Case {
    const char* name;
    void (*setUp)();
  };
  for (const Case& scene : {
           Case{"no source", [] {}},
           Case{"a source without a mesh filter",
                [] { GameObject::Create("bare")->AddComponent<NavMeshSource>(); }},
           Case{"a mesh filter without a mesh", [] { AddGround(nullptr); }},
           Case{"an inactive source", [] { AddGround(kGrid.RoadMesh())->SetActive(false); }},
           Case{"a disabled source",
                [] {
                  AddGround(kGrid.RoadMesh())->GetComponent<NavMeshSource>()->SetEnabled(false);
                }},
           Case{"only a wall",
                [] {
                  auto wall = std::make_shared<Mesh>();
                  wall->vertices = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};
                  wall->indices = {0, 1, 2, 0, 2, 3, 2, 1, 0, 3, 2, 0};  // both faces
                  AddGround(wall);
                }},
           Case{"only a ramp steeper than agentSlope",
                [] {
                  auto ramp = std::make_shared<Mesh>();
                  ramp->vertices = {{0, 0, 0}, {0, 20, 10}, {10, 20, 10}, {10, 0, 0}};
                  ramp->indices = {0, 1, 2, 0, 2, 3};
                  AddGround(ramp);
                }},
           Case{"ground too wide for one bake", [] { AddGround(QuadMesh(0, 0, 5000, 5000)); }},
           Case{"an index beyond the vertices",
                [] {
                  auto broken = std::make_shared<Mesh>(*kGrid.RoadMesh());
                  broken->indices.back() = 100000;
                  AddGround(broken);
                }},
       }) {
    SCOPED_TRACE(scene.name);
    Engine engine;
    scene.setUp();
    auto* empty = GameObject::Create("navigation")->AddComponent<NavMeshSurface>();
    empty->BuildNavMesh();
    EXPECT_EQ(empty->polygonCount(), 0);
    EXPECT_EQ(empty->dataSize(), 0u);
    EXPECT_TRUE(PathBetween({4, 0, 20}, {4, 0, 84}).corners.empty());
    EXPECT_FALSE(NavMesh::SamplePosition({4, 0, 20}, nullptr, 10.0f));
    engine.RunFor(0.1f, kFrame);
  }
}

TEST_F(NavMeshTest, QueriesUseTheSurfaceWhileItIsEnabled) {
  BakeGrid();
  const glm::vec3 from(4, 0, 20), to(4, 0, 84);
  EXPECT_EQ(PathBetween(from, to).corners.size(), 2u);
  surface->SetEnabled(false);
  EXPECT_TRUE(PathBetween(from, to).corners.empty());
  surface->SetEnabled(true);
  EXPECT_EQ(PathBetween(from, to).corners.size(), 2u);
  Object::Destroy(&surface->gameObject());
  engine.Step(kFrame);
  EXPECT_FALSE(NavMeshSurface::Instance);
  EXPECT_TRUE(PathBetween(from, to).corners.empty());
}

TEST_F(NavMeshTest, ASceneBuilderBakesTheTownBeforeTheSceneRuns) {
  int polygonsWhileBuilding = -1;
  SceneManager::Register("Town", -1, WholeSceneBuilder([&](Scene& scene) {
                           GameObject* roads = scene.CreateObject("roads");
                           roads->AddComponent<MeshFilter>()->mesh = kGrid.RoadMesh();
                           roads->AddComponent<NavMeshSource>();
                           auto* town =
                               scene.CreateObject("navigation")->AddComponent<NavMeshSurface>();
                           town->BuildNavMesh();
                           polygonsWhileBuilding = town->polygonCount();
                         }));
  SceneManager::LoadScene("Town");
  engine.Step(kFrame);
  EXPECT_GT(polygonsWhileBuilding, 0);
  ASSERT_TRUE(NavMeshSurface::Instance);
  EXPECT_NE(NavMeshSurface::Instance.Get(), surface) << "the old scene's surface went with it";
  EXPECT_EQ(PathBetween({4, 0, 20}, {4, 0, 84}).corners.size(), 2u);
}

}  // namespace
}  // namespace platform
