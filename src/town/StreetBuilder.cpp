#include "town/StreetBuilder.h"
#include "town/Palette.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "platform/core/Layers.h"
#include "platform/core/Light.h"
#include "platform/core/MeshFilter.h"
#include "platform/core/MeshRenderer.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/MeshCollider.h"
#include "town/BuildingBuilder.h"
#include "town/HorizonBuilder.h"
#include "town/PrimitiveMeshes.h"
#include "town/SceneObjects.h"
#include "town/StaticBatch.h"
#include "town/StationBuilder.h"
#include "town/StreetDressing.h"
#include "town/TownLooks.h"

namespace busline {

namespace {

// The roads lie at 0; the ground of blocks and border just below, so the wheels always find the
// road first and no kerb stops a bus that cuts a corner.
constexpr float kGroundDrop = 0.02f;
constexpr float kWallHeight = 3.0f;
constexpr float kWallThickness = 1.0f;
// The navigation mesh keeps a bus's half width and a little more from every road edge.
constexpr float kBusAgentRadius = 2.0f;

// Street lamps: a post a metre in from the kerb, an arm over the road and a bulb under its end.
constexpr float kLampInset = 1.0f;
constexpr float kLampFromCorner = 11.0f;  // two a side of a 44 m block, 22 m apart
const glm::vec3 kPostSize{0.2f, 5.6f, 0.2f};
const glm::vec3 kArmSize{0.14f, 0.14f, 1.6f};
const glm::vec3 kBulbSize{0.5f, 0.18f, 0.7f};
constexpr float kArmReach = 1.3f;  // from the post to the bulb's centre, over the road
const glm::vec4 kBulbGlass{0.95f, 0.92f, 0.80f, 1.0f};
const glm::vec3 kBulbGlowNight{1.0f, 0.85f, 0.55f};
const glm::vec3 kBulbGlowDay{0.15f, 0.13f, 0.08f};
const glm::vec3 kLampLight{1.0f, 0.82f, 0.55f};
constexpr float kLampIntensity = 3.0f;
constexpr float kLampRange = 16.0f;

// The surface collides and may be driven on; it is drawn with the pavements of the batch, one
// draw a cell for all of them, so its own renderer is off.
void AddSurface(platform::GameObject& object, platform::MeshPtr mesh, const StaticBatch::Look& look,
                StaticBatch& batch, bool drivable) {
  StaticBatch::AddMesh(batch.Into(look), *mesh);
  object.AddComponent<platform::MeshFilter>()->mesh = mesh;
  object.AddComponent<platform::MeshRenderer>()->SetEnabled(false);
  object.AddComponent<platform::MeshCollider>();
  if (drivable) {
    object.AddComponent<platform::NavMeshSource>();
  }
}

// Flat and lowest, the surfaces shade nothing, and leaving them out spares the shadow pass most
// pixels.
void BuildGround(platform::Scene& scene, platform::Transform& parent, const TownLayout& town,
                 StaticBatch& batch) {
  const TownLayout::Grid& grid = town.grid;
  const TownLayout::Area whole{-grid.border, -grid.border, grid.extentX() + grid.border,
                               grid.extentZ() + grid.border};
  AddSurface(*SceneObjects::Create(scene, "Ground", &parent),
             PrimitiveMeshes::Ground({whole}, -kGroundDrop),
             {"Ground", Palette::kGround, {}, false}, batch, false);
  AddSurface(*SceneObjects::Create(scene, "Roads", &parent),
             PrimitiveMeshes::Ground(StreetBuilder::RoadAreas(grid), 0.0f),
             {"Roads", Palette::kRoad, {}, false}, batch, true);
  AddSurface(*SceneObjects::Create(scene, "FuelLots", &parent),
             PrimitiveMeshes::Ground(town.FuelLots(), 0.0f),
             {"FuelLots", Palette::kFuelLot, {}, false}, batch, true);
}

void BuildWall(platform::Scene& scene, platform::Transform& parent, const TownLayout::Grid& grid) {
  platform::GameObject* wall = SceneObjects::Create(scene, "Wall", &parent);
  const float x0 = -grid.border - kWallThickness / 2.0f;
  const float z0 = -grid.border - kWallThickness / 2.0f;
  const float x1 = grid.extentX() + grid.border + kWallThickness / 2.0f;
  const float z1 = grid.extentZ() + grid.border + kWallThickness / 2.0f;
  const float width = x1 - x0 + kWallThickness;
  const float depth = z1 - z0 + kWallThickness;
  const glm::vec3 alongX{width, kWallHeight, kWallThickness};
  const glm::vec3 alongZ{kWallThickness, kWallHeight, depth};
  SceneObjects::Building(scene, "South", wall->transform(), {(x0 + x1) / 2.0f, z0}, alongX,
                         Palette::kWall);
  SceneObjects::Building(scene, "North", wall->transform(), {(x0 + x1) / 2.0f, z1}, alongX,
                         Palette::kWall);
  SceneObjects::Building(scene, "West", wall->transform(), {x0, (z0 + z1) / 2.0f}, alongZ,
                         Palette::kWall);
  SceneObjects::Building(scene, "East", wall->transform(), {x1, (z0 + z1) / 2.0f}, alongZ,
                         Palette::kWall);
}

// The station's hall is its collider; what it looks like goes into the batch.
platform::Transform* BuildStation(platform::Scene& scene, platform::Transform& parent,
                                  std::string name, const TownLayout::Pose& pose,
                                  const TownVariantLook& look, StaticBatch& batch) {
  platform::GameObject* station = SceneObjects::Place(scene, std::move(name), pose, &parent);
  SceneObjects::AddVolume(*station, StationBuilder::kHallSize, false);
  StationBuilder::Build(batch, pose, look);
  return &station->transform();
}

// Where the light of a lamp at `pose` comes from: under its bulb.
glm::vec3 BulbCentre(const TownLayout::Pose& pose) {
  return pose.position + pose.rotation() * glm::vec3(0.0f, kPostSize.y - kBulbSize.y, kArmReach);
}

void AddLamp(platform::Mesh& metal, platform::Mesh& bulbs, const TownLayout::Pose& pose) {
  const glm::quat turn = pose.rotation();
  StaticBatch::AddBox(metal, pose.position + glm::vec3(0.0f, kPostSize.y / 2.0f, 0.0f), kPostSize,
                      turn);
  StaticBatch::AddBox(metal, pose.position + turn * glm::vec3(0.0f, kPostSize.y, kArmSize.z / 2.0f),
                      kArmSize, turn);
  StaticBatch::AddBox(bulbs, BulbCentre(pose), kBulbSize, turn);
}

void AddLampLight(platform::Scene& scene, platform::Transform& parent, const TownLayout::Pose& pose,
                  int number) {
  platform::GameObject* lamp =
      SceneObjects::Child(scene, fmt::format("LampLight{}", number), parent,
                          BulbCentre(pose) - glm::vec3(0.0f, kBulbSize.y, 0.0f));
  auto* light = lamp->AddComponent<platform::Light>();
  light->type = platform::LightType::Point;
  light->color = kLampLight;
  light->intensity = kLampIntensity;
  light->range = kLampRange;
}

// All posts (and all bulbs) go into one merged mesh each: a hundred and more lamps cost two draws.
void BuildLamps(platform::Scene& scene, platform::Transform& parent, const TownLayout& town,
                const TownVariantLook& look, StaticBatch& batch) {
  platform::GameObject* lamps = SceneObjects::Create(scene, "StreetLamps", &parent);
  platform::Mesh& metal = batch.Into(TownLooks::kStreetMetal);
  platform::Mesh& bulbs =
      batch.Into({"LampBulbs", kBulbGlass, look.lampsLit ? kBulbGlowNight : kBulbGlowDay, false,
                  TownLooks::kDetailLayer});
  int number = 0;
  for (const TownLayout::Pose& pose : StreetBuilder::LampPoses(town)) {
    AddLamp(metal, bulbs, pose);
    if (look.lampsLit) {
      AddLampLight(scene, lamps->transform(), pose, number++);
    }
  }
}

}  // namespace

std::vector<TownLayout::Pose> StreetBuilder::LampPoses(const TownLayout& town) {
  const TownLayout::Grid& grid = town.grid;
  const std::vector<TownLayout::Area> lots = town.FuelLots();
  std::vector<TownLayout::Pose> poses;
  const auto add = [&](float x, float z, float heading) {
    const glm::vec3 at{x, 0.0f, z};
    if (std::none_of(lots.begin(), lots.end(),
                     [&](const TownLayout::Area& lot) { return lot.Contains(at); })) {
      poses.push_back({at, heading});
    }
  };
  for (int j = 0; j < grid.blocksZ; ++j) {
    for (int i = 0; i < grid.blocksX; ++i) {
      const TownLayout::Area block = grid.Block(i, j);
      for (const float along : {kLampFromCorner, grid.blockSize - kLampFromCorner}) {
        add(block.x0 + along, block.z0 + kLampInset, 180.0f);  // over the road to the south
        add(block.x0 + along, block.z1 - kLampInset, 0.0f);
        add(block.x0 + kLampInset, block.z0 + along, 270.0f);
        add(block.x1 - kLampInset, block.z0 + along, 90.0f);
      }
    }
  }
  return poses;
}

std::vector<TownLayout::Area> StreetBuilder::RoadAreas(const TownLayout::Grid& grid) {
  std::vector<TownLayout::Area> roads;
  for (int j = 0; j <= grid.blocksZ; ++j) {
    const float z = static_cast<float>(j) * grid.pitch();
    roads.push_back({0.0f, z, grid.extentX(), z + grid.roadWidth});
  }
  for (int i = 0; i <= grid.blocksX; ++i) {
    const float x = static_cast<float>(i) * grid.pitch();
    for (int j = 0; j < grid.blocksZ; ++j) {
      const float z = static_cast<float>(j) * grid.pitch() + grid.roadWidth;
      roads.push_back({x, z, x + grid.roadWidth, z + grid.blockSize});
    }
  }
  return roads;
}

std::vector<TownLayout::Area> StreetBuilder::Subtract(const TownLayout::Area& area,
                                                      const TownLayout::Area& cut) {
  const TownLayout::Area overlap{std::max(area.x0, cut.x0), std::max(area.z0, cut.z0),
                                 std::min(area.x1, cut.x1), std::min(area.z1, cut.z1)};
  if (overlap.x0 >= overlap.x1 || overlap.z0 >= overlap.z1) {
    return {area};
  }
  std::vector<TownLayout::Area> pieces;
  const auto keep = [&](TownLayout::Area piece) {
    if (piece.x0 < piece.x1 && piece.z0 < piece.z1) {
      pieces.push_back(piece);
    }
  };
  keep({area.x0, area.z0, area.x1, overlap.z0});        // south of the cut, full width
  keep({area.x0, overlap.z1, area.x1, area.z1});        // north of it
  keep({area.x0, overlap.z0, overlap.x0, overlap.z1});  // west, beside the cut
  keep({overlap.x1, overlap.z0, area.x1, overlap.z1});  // east
  return pieces;
}

StreetBuilder::Streets StreetBuilder::Build(platform::Scene& scene, const TownLayout& town,
                                            const TownVariantLook& look) {
  scene.lighting = look.lighting;
  platform::Layers::Define(StaticBatch::kKerbLayer, StaticBatch::kKerbLayerName);
  Streets streets;
  streets.environment = SceneObjects::Create(scene, "Environment");
  platform::Transform& parent = streets.environment->transform();
  StaticBatch batch;
  BuildGround(scene, parent, town, batch);
  BuildWall(scene, parent, town.grid);
  HorizonBuilder::Build(scene, parent, town, look);
  BuildingBuilder::Build(town, look, batch);
  StreetDressing::Build(town, look, batch);
  BuildLamps(scene, parent, town, look, batch);
  streets.northStation =
      BuildStation(scene, parent, "NorthStation", town.northStation, look, batch);
  streets.southStation =
      BuildStation(scene, parent, "SouthStation", town.southStation, look, batch);
  batch.Emit(scene, SceneObjects::Create(scene, "Townscape", &parent)->transform());
  streets.navigation =
      SceneObjects::Create(scene, "Navigation")->AddComponent<platform::NavMeshSurface>();
  streets.navigation->agentRadius = kBusAgentRadius;
  return streets;
}

}  // namespace busline
