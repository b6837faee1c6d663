// The GPS route line on a real baked navigation mesh, the minimap camera above the bus and the
// route line's layer, on a headless engine.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/MeshFilter.h"
#include "platform/nav/LineRenderer.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "world/GpsHandler.h"
#include "world/Layer.h"
#include "world/MapLookAtCamera.h"

namespace busline {
namespace {

using platform::GameObject;
using Points = std::vector<glm::vec3>;

constexpr float kFixedStep = 0.02f;  // a frame of exactly one physics step
constexpr float kRoad = 8.0f;

// A town of 3 × 3 blocks of 24 m between 8 m roads: roads centred on 4, 36, 68 and 100 m.
platform::MeshPtr RoadGrid() {
  auto mesh = std::make_shared<platform::Mesh>();
  // Each strip is a flat rectangle of two triangles, 0-1-2 and 0-2-3. With the corners in this
  // order the cross product of a triangle's edges points up, along +Y.
  const auto strip = [&](float x0, float z0, float x1, float z1) {
    // Taken before the corners are pushed, so the six indices refer to this strip's own four
    // vertices: 0 for the first strip, 4 for the second.
    const auto first = static_cast<std::uint32_t>(mesh->vertices.size());
    for (const glm::vec3& corner :
         {glm::vec3(x0, 0, z0), glm::vec3(x0, 0, z1), glm::vec3(x1, 0, z1), glm::vec3(x1, 0, z0)}) {
      mesh->vertices.push_back(corner);
    }
    for (std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) {
      mesh->indices.push_back(first + index);
    }
  };
  // Each pass lays one road along z and one along x, with edges at 0, 32, 64 and 96 m, so the last
  // ends at 96 + 8 = 104. Crossing roads overlap at the junctions and share no vertices.
  for (int i = 0; i <= 3; ++i) {
    const float edge = 32.0f * static_cast<float>(i);
    strip(edge, 0.0f, edge + kRoad, 104.0f);
    strip(0.0f, edge, 104.0f, edge + kRoad);
  }
  return mesh;
}

class GpsTest : public ::testing::Test {
 protected:
  // The engine is a member, so it already exists when this body creates the objects. Target is
  // left unset here; a test that wants a route sets it through Route.
  GpsTest() {
    GameObject* road = GameObject::Create("Road");
    road->AddComponent<platform::MeshFilter>()->mesh = RoadGrid();
    road->AddComponent<platform::NavMeshSource>();
    auto* surface = GameObject::Create("Navigation")->AddComponent<platform::NavMeshSurface>();
    // The road's mesh and its source component have to be in place before this call, as the bake
    // happens here and is not repeated when a test moves the bus or the goal.
    surface->BuildNavMesh();
    // A googletest ASSERT cannot be used in a constructor, so an empty bake is reported but the
    // test body still runs.
    EXPECT_GT(surface->polygonCount(), 0);

    from = &GameObject::Create("Bus")->transform();
    goal = &GameObject::Create("Goal")->transform();
    GameObject* routeObject = GameObject::Create("GpsLine");
    line = routeObject->AddComponent<platform::LineRenderer>();
    gps = routeObject->AddComponent<GpsHandler>();
    gps->lineRenderer = line;
    gps->From = from;
  }

  // Where the route goes now, as the navigation mesh answers.
  Points PathNow() const {
    // A fresh query from the current positions on each call, independent of the handler, so tests
    // compare the line with it rather than with hard-coded corners.
    platform::NavMeshPath path;
    platform::NavMesh::CalculatePath(from->position(), goal->position(),
                                     platform::NavMesh::AllAreas, path);
    return path.corners;
  }

  // Places both ends first and then runs a single physics step, so one recalculation has to be
  // enough for the line to match.
  void Route(glm::vec3 start, glm::vec3 end) {
    from->SetPosition(start);
    goal->SetPosition(end);
    gps->Target = goal;
    engine.Step(kFixedStep);
  }

  platform::Engine engine;
  platform::Transform* from = nullptr;
  platform::Transform* goal = nullptr;
  platform::LineRenderer* line = nullptr;
  GpsHandler* gps = nullptr;
};

TEST_F(GpsTest, WithoutATargetNoLineIsDrawn) {
  engine.RunFor(0.2f, kFixedStep);
  EXPECT_EQ(line->positionCount(), 0);
  EXPECT_TRUE(gps->points.empty());
}

TEST_F(GpsTest, TheLineFollowsTheRoadAndShrinksWithTheRoute) {
  // Across the town and round three blocks: seven corners.
  Route({4, 0, 4}, {39, 0, 67});
  // Pins the corner count first: comparing the line with PathNow alone would also pass if both
  // were empty.
  ASSERT_EQ(PathNow().size(), 7u);
  EXPECT_EQ(line->positions(), PathNow());
  EXPECT_EQ(gps->points, PathNow());
  // A goal round the first corner: three.
  Route({4, 0, 4}, {11, 0, 39});
  // Going from seven corners to three shows that no points of the longer route are left at the end
  // of the line.
  ASSERT_EQ(PathNow().size(), 3u);
  EXPECT_EQ(line->positionCount(), 3);
  EXPECT_EQ(line->positions(), PathNow());
  EXPECT_EQ(gps->points, PathNow());
}

TEST_F(GpsTest, TheRouteIsRecalculatedEveryPhysicsStep) {
  Route({4, 0, 4}, {44, 0, 100});
  // Only the start moves, to the road centred on x = 36, and Target is not set again. The line
  // must begin there after one step, not at the old x = 4.
  from->SetPosition({36, 0, 20});
  engine.Step(kFixedStep);
  EXPECT_EQ(line->positions(), PathNow());
  EXPECT_NEAR(line->GetPosition(0).x, 36.0f, 0.3f);
}

TEST_F(GpsTest, AGoalOffTheMeshKeepsTheLastRouteUntilAPathIsFoundAgain) {
  Route({4, 0, 4}, {44, 0, 100});
  // A copy, so it still holds the first route after the line changes. The check for emptiness
  // matters because an empty line would trivially stay the same.
  const Points shown = line->positions();
  ASSERT_FALSE(shown.empty());
  // The town ends at 104 m on both axes, so this goal is far outside the mesh for all ten steps.
  goal->SetPosition({200, 0, 200});
  engine.RunFor(0.2f, kFixedStep);
  EXPECT_EQ(line->positions(), shown);
  goal->SetPosition({4, 0, 60});
  engine.Step(kFixedStep);
  EXPECT_EQ(line->positions(), PathNow());
  EXPECT_NE(line->positions(), shown);
}

class MinimapTest : public ::testing::Test {
 protected:
  MinimapTest() {
    bus = &GameObject::Create("Bus")->transform();
    camera = &GameObject::Create("MinimapCamera")->transform();
    camera->SetPosition({0.0f, 60.0f, 0.0f});
    camera->gameObject().AddComponent<MapLookAtCamera>()->target = bus;
  }

  static bool Near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

  platform::Engine engine;
  platform::Transform* bus = nullptr;
  platform::Transform* camera = nullptr;
};

TEST_F(MinimapTest, TheCameraLooksDownOnTheBusAndTurnsWithItAtItsOwnHeight) {
  // The yaw also shifts the bus, so each pass changes place, height and heading together: at 90 it
  // stands at y = 3.9, z = 83. The camera must follow in x and z yet stay at 60.
  for (float yaw : {0.0f, 90.0f, 90.0f + 45.0f, -30.0f}) {
    SCOPED_TRACE(yaw);
    // A tilted bus on a slope still turns the map by its heading only.
    bus->SetPositionAndRotation({12.0f, 3.0f + yaw / 100.0f, -7.0f + yaw},
                                glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                                    glm::angleAxis(glm::radians(5.0f), glm::vec3(1, 0, 0)));
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(Near(camera->position(), {12.0f, 60.0f, -7.0f + yaw}));
    EXPECT_TRUE(Near(camera->forward(), {0, -1, 0}));
    // The top of the minimap is where the bus heads.
    const glm::vec3 heading{std::sin(glm::radians(yaw)), 0.0f, std::cos(glm::radians(yaw))};
    EXPECT_TRUE(Near(camera->up(), heading));
  }
}

TEST(LayerTest, TheRouteLineMovesToTheLineLayerWhenEnabled) {
  platform::Engine engine;
  platform::Layers::Define(8, "Line");
  GameObject* route = GameObject::Create("GpsLine");
  // Inactive while the component is added, so the layer is still 0 until the object is first
  // switched on.
  route->SetActive(false);
  route->AddComponent<Layer>();
  EXPECT_EQ(route->layer, 0);
  route->SetActive(true);
  EXPECT_EQ(route->layer, 8);
  // Put back to 0 so that the second activation has to set the layer again; otherwise the 8 from
  // the first would satisfy the check.
  route->layer = 0;
  route->SetActive(false);
  route->SetActive(true);
  EXPECT_EQ(route->layer, 8);
}

}  // namespace
}  // namespace busline
