// The town's street lamps: posts along every sidewalk, clear of the roads and the fuel lots, and
// lit (a point light each, under a moonlit sky) only in the night town, where windows glow too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Light.h"
#include "platform/core/MeshFilter.h"
#include "platform/core/MeshRenderer.h"
#include "platform/physics/PhysicsWorld.h"
#include "town/Palette.h"
#include "town/StreetBuilder.h"
#include "town/TownLayout.h"

namespace busline {
namespace {

TownLayout CommittedTown() {
  std::string error;
  const std::optional<TownLayout> town = TownLayout::Load(TownLayout::DefaultFile(), error);
  EXPECT_TRUE(town) << error;
  return town.value_or(TownLayout{});
}

int CountLights(platform::GameObject& object) {
  int count = object.GetComponent<platform::Light>() ? 1 : 0;
  for (platform::Transform* child : object.transform().Children()) {
    count += CountLights(child->gameObject());
  }
  return count;
}

// The vertices drawn in the lit windows' colour that glow, their renderer's light added.
int GlowingWindowVertices(platform::GameObject& object) {
  int count = 0;
  const auto* look = object.GetComponent<platform::MeshRenderer>();
  const auto* filter = object.GetComponent<platform::MeshFilter>();
  if (look && look->enabled() && filter && filter->mesh) {
    const platform::Mesh& mesh = *filter->mesh;
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
      const glm::vec4 color =
          look->color * (mesh.colors.empty() ? glm::vec4(1.0f) : mesh.colors[i]);
      const glm::vec3 glow =
          look->emission + (mesh.emissions.empty() ? glm::vec3(0.0f) : mesh.emissions[i]);
      count += color == Palette::kWindowLit && glow.r + glow.g + glow.b > 1.0f ? 1 : 0;
    }
  }
  for (platform::Transform* child : object.transform().Children()) {
    count += GlowingWindowVertices(child->gameObject());
  }
  return count;
}

TEST(StreetLampsTest, LampsStandOnTheSidewalksClearOfRoadsAndFuelLots) {
  const TownLayout town = CommittedTown();
  const std::vector<TownLayout::Pose> lamps = StreetBuilder::LampPoses(town);
  const int blocks = town.grid.blocksX * town.grid.blocksZ;
  EXPECT_GE(static_cast<int>(lamps.size()), blocks * 6) << "a few on every block";
  for (const TownLayout::Pose& lamp : lamps) {
    EXPECT_FALSE(town.grid.OnRoad(lamp.position)) << lamp.position.x << ", " << lamp.position.z;
    for (const TownLayout::FuelStation& station : town.fuelStations) {
      EXPECT_FALSE(station.lot.Contains(lamp.position))
          << lamp.position.x << ", " << lamp.position.z;
    }
    // A step of a metre towards the road it faces reaches that road: the post is at the kerb.
    const glm::vec3 towardsRoad = lamp.rotation() * glm::vec3(0, 0, 1);
    EXPECT_TRUE(town.grid.OnRoad(lamp.position + towardsRoad * 1.5f))
        << lamp.position.x << ", " << lamp.position.z << " heading " << lamp.heading;
  }
}

TEST(StreetLampsTest, OnlyTheNightTownLightsItsLampsAndDimsTheSky) {
  const TownLayout town = CommittedTown();
  const std::size_t lamps = StreetBuilder::LampPoses(town).size();
  for (const bool night : {false, true}) {
    platform::Engine engine;
    engine.EmplaceModule<platform::PhysicsWorld>();
    platform::Scene& scene = engine.activeScene();
    const platform::SceneLighting day = scene.lighting;
    const StreetBuilder::Streets streets = StreetBuilder::Build(
        scene, town, TownVariantLook::Of(night ? TownVariant::kNight : TownVariant::kDay));
    EXPECT_EQ(CountLights(*streets.environment), night ? static_cast<int>(lamps) : 0) << night;
    const float ambient =
        scene.lighting.ambient.r + scene.lighting.ambient.g + scene.lighting.ambient.b;
    const float dayAmbient = day.ambient.r + day.ambient.g + day.ambient.b;
    EXPECT_EQ(ambient < dayAmbient / 2.0f, night);
    EXPECT_EQ(scene.lighting.fogDensity > day.fogDensity, night);
    // A share of the windows glows at night; by day every pane is plain glass.
    EXPECT_EQ(GlowingWindowVertices(*streets.environment) > 0, night);
  }
}

}  // namespace
}  // namespace busline
