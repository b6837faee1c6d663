// The committed town as it is built: no building, tree or shelter stands where the bus drives or
// stops, every pickup beside a pavement has its shelter, and everything that is only drawn is
// merged into a few meshes however many blocks the town has.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MeshFilter.h"
#include "platform/core/MeshRenderer.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "town/Palette.h"
#include "town/StreetBuilder.h"
#include "town/StreetDressing.h"
#include "town/TownLayout.h"

namespace busline {
namespace {

TownLayout CommittedTown() {
  std::string error;
  const std::optional<TownLayout> town = TownLayout::Load(TownLayout::DefaultFile(), error);
  EXPECT_TRUE(town) << error;
  return town.value_or(TownLayout{});
}

platform::GameObject* Find(platform::GameObject& root, const std::string& name) {
  if (root.name == name) {
    return &root;
  }
  for (platform::Transform* child : root.transform().Children()) {
    if (platform::GameObject* found = Find(child->gameObject(), name)) {
      return found;
    }
  }
  return nullptr;
}

int CountRenderers(platform::GameObject& object) {
  int count = object.GetComponent<platform::MeshRenderer>() ? 1 : 0;
  for (platform::Transform* child : object.transform().Children()) {
    count += CountRenderers(child->gameObject());
  }
  return count;
}

std::vector<glm::vec3> Bays(const TownLayout& town) {
  std::vector<glm::vec3> bays{town.walkInBus.position, town.respawn.position};
  for (const auto* list :
       {&town.startFiveRides, &town.northSideRides.highFarePickupPoints,
        &town.northSideRides.lowFarePickupPoints, &town.southSideRides.highFarePickupPoints,
        &town.southSideRides.lowFarePickupPoints}) {
    for (const TownLayout::Ride& ride : *list) {
      bays.push_back(ride.pickup.position);
      bays.push_back(ride.drop.position);
    }
  }
  for (const TownLayout::Pose& pose : town.startPoints) {
    bays.push_back(pose.position);
  }
  return bays;
}

class TownscapeTest : public ::testing::Test {
 protected:
  TownscapeTest() { engine.EmplaceModule<platform::PhysicsWorld>(); }

  platform::Engine engine;
  const TownLayout town = CommittedTown();
};

TEST_F(TownscapeTest, NoSolidStandsOnARoadOrALot) {
  const StreetBuilder::Streets streets = StreetBuilder::Build(engine.activeScene(), town);
  platform::GameObject* solids = Find(*streets.environment, "TownSolids");
  ASSERT_NE(solids, nullptr);
  const auto* collider = solids->GetComponent<platform::MeshCollider>();
  ASSERT_TRUE(collider && collider->sharedMesh);
  const platform::Mesh& mesh = *collider->sharedMesh;
  // A box a building and a trunk each: a corner on drivable ground blocks a road or a lot.
  EXPECT_GT(mesh.triangleCount(),
            12u * static_cast<std::size_t>(town.grid.blocksX * town.grid.blocksZ));
  for (const glm::vec3& corner : mesh.vertices) {
    EXPECT_FALSE(town.OnDrivableGround(corner)) << corner.x << ", " << corner.z;
  }
}

TEST_F(TownscapeTest, EveryPickupBesideAPavementHasAShelterClearOfTheBays) {
  const std::vector<TownLayout::Pose> shelters = StreetDressing::ShelterPoses(town);
  int besidePavement = 0;
  for (const TownLayout::Pose& pickup : town.PickupPlaces()) {
    const glm::vec3 kerbside = pickup.position + pickup.rotation() * glm::vec3(6.0f, 0, 3.0f);
    if (town.OnDrivableGround(kerbside)) {
      continue;  // stops at a junction or a lot have no pavement to stand on
    }
    ++besidePavement;
    EXPECT_TRUE(std::any_of(shelters.begin(), shelters.end(),
                            [&](const TownLayout::Pose& s) {
                              return glm::distance(s.position, pickup.position) < 8.0f;
                            }))
        << pickup.position.x << ", " << pickup.position.z;
  }
  EXPECT_GE(besidePavement, 20);
  for (const TownLayout::Pose& shelter : shelters) {
    EXPECT_FALSE(town.OnDrivableGround(shelter.position));
    for (const glm::vec3 bay : Bays(town)) {
      EXPECT_GT(glm::distance(shelter.position, bay), 4.0f) << bay.x << ", " << bay.z;
    }
  }
}

// The colours the town's drawn meshes show: their renderers' times their vertices'.
std::vector<glm::vec4> ColorsDrawn(platform::GameObject& object) {
  std::vector<glm::vec4> colors;
  const auto* look = object.GetComponent<platform::MeshRenderer>();
  const auto* filter = object.GetComponent<platform::MeshFilter>();
  if (look && look->enabled() && filter && filter->mesh) {
    colors.push_back(look->color);
    for (const glm::vec4& vertex : filter->mesh->colors) {
      colors.push_back(look->color * vertex);
    }
  }
  for (platform::Transform* child : object.transform().Children()) {
    const std::vector<glm::vec4> more = ColorsDrawn(child->gameObject());
    colors.insert(colors.end(), more.begin(), more.end());
  }
  return colors;
}

// Draws stay a handful however large the town: a wider town adds vertices, not objects, and
// the looks that differ only in colour (the ground, the roads, walls, roofs, paint) are one mesh.
TEST_F(TownscapeTest, TheDrawnTownIsAFewMergedMeshes) {
  const StreetBuilder::Streets streets = StreetBuilder::Build(engine.activeScene(), town);
  EXPECT_LE(CountRenderers(*streets.environment), 40);
  platform::GameObject* townscape = Find(*streets.environment, "Townscape");
  ASSERT_NE(townscape, nullptr);
  EXPECT_LE(CountRenderers(*townscape), 5) << "with shadows and without, detail or not, glass";
  const std::vector<glm::vec4> drawn = ColorsDrawn(*streets.environment);
  for (const glm::vec4& color :
       {Palette::kGround, Palette::kRoad, Palette::kWindowGlass, Palette::kPavement,
        Palette::kRoadPaint, Palette::kLeaves, Palette::kStreetMetal, Palette::kShelterGlass,
        Palette::kParkPath, Palette::kRoofTiles[0], Palette::kRoofTrim, Palette::kAwnings[0],
        Palette::kFacadesByKind[0][0]}) {
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), color), drawn.end())
        << color.r << ", " << color.g << ", " << color.b;
  }
}

// The renderer culls back faces: a slope wound away from the town was drawn only as slivers
// along its edges, a dotted line in the sky. Front faces wind as every box of the town does.
TEST_F(TownscapeTest, TheHillsFaceTheTownAndRiseOverItsWall) {
  const StreetBuilder::Streets streets = StreetBuilder::Build(engine.activeScene(), town);
  platform::GameObject* hills = Find(*streets.environment, "Hills");
  ASSERT_NE(hills, nullptr);
  const platform::Mesh& mesh = *hills->GetComponent<platform::MeshFilter>()->mesh;
  const glm::mat4 toWorld = hills->transform().localToWorldMatrix();
  const glm::vec3 middle{town.grid.extentX() / 2.0f, 0.0f, town.grid.extentZ() / 2.0f};
  float highest = 0.0f;
  ASSERT_FALSE(mesh.indices.empty());
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    std::array<glm::vec3, 3> corner;
    for (std::size_t k = 0; k < 3; ++k) {
      corner[k] = glm::vec3(toWorld * glm::vec4(mesh.vertices[mesh.indices[i + k]], 1.0f));
      highest = std::max(highest, corner[k].y);
    }
    const glm::vec3 front = glm::cross(corner[1] - corner[0], corner[2] - corner[0]);
    ASSERT_GT(glm::dot(front, middle - corner[0]), 0.0f) << "triangle " << i / 3;
  }
  EXPECT_GT(highest, 20.0f) << "metres: well over the 3 m wall";
}

}  // namespace
}  // namespace busline
