/*
 * Turns a TownLayout into the static town: ground, roads, fuel lots, border wall, buildings and
 * the two stations. The pieces hang under one Environment object, while the navigation surface
 * gets an object of its own. Roads and lots are marked as navigation sources and the surrounding
 * ground is not, which is what tells the two apart for route finding. Fuel lots are cut out of the
 * building plots by Subtract, so no building stands on one.
 */
#include "scenes/StreetBuilder.h"
#include "scenes/Palette.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "platform/core/MeshFilter.h"
#include "platform/core/MeshRenderer.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/MeshCollider.h"
#include "scenes/PrimitiveMeshes.h"
#include "scenes/SceneObjects.h"

namespace busline {

namespace {

// The roads lie at 0; the ground of blocks and border just below, so the wheels always find the
// road first and no kerb stops a bus that cuts a corner.
constexpr float kGroundDrop = 0.02f;
constexpr float kWallHeight = 3.0f;
constexpr float kWallThickness = 1.0f;
const glm::vec3 kShelterSize{8.0f, 3.5f, 2.5f};
// The navigation mesh keeps a bus's half width and a little more from every road edge.
constexpr float kBusAgentRadius = 2.0f;

// Every surface can be drawn and collided with, but only a drivable one becomes a navigation
// source. A bus can thus stand on the plain ground although no route is offered there.
void AddSurface(platform::GameObject& object, platform::MeshPtr mesh, glm::vec4 color,
                bool drivable) {
  object.AddComponent<platform::MeshFilter>()->mesh = mesh;
  object.AddComponent<platform::MeshRenderer>()->color = color;
  object.AddComponent<platform::MeshCollider>();
  if (drivable) {
    object.AddComponent<platform::NavMeshSource>();
  }
}

std::vector<TownLayout::Area> Lots(const TownLayout& town) {
  std::vector<TownLayout::Area> lots;
  for (const TownLayout::FuelStation& station : town.fuelStations) {
    lots.push_back(station.lot);
  }
  return lots;
}

void BuildGround(platform::Scene& scene, platform::Transform& parent, const TownLayout& town) {
  const TownLayout::Grid& grid = town.grid;
  // The ground reaches past the street grid by the border on all four sides and lies beneath the
  // roads and lots as well.
  const TownLayout::Area whole{-grid.border, -grid.border, grid.extentX() + grid.border,
                               grid.extentZ() + grid.border};
  AddSurface(*SceneObjects::Create(scene, "Ground", &parent),
             PrimitiveMeshes::Ground({whole}, -kGroundDrop), Palette::kGround, false);
  AddSurface(*SceneObjects::Create(scene, "Roads", &parent),
             PrimitiveMeshes::Ground(StreetBuilder::RoadAreas(grid), 0.0f), Palette::kRoad, true);
  AddSurface(*SceneObjects::Create(scene, "FuelLots", &parent),
             PrimitiveMeshes::Ground(Lots(town), 0.0f), Palette::kFuelLot, true);
}

// The wall's centre lines lie half a thickness outside the border, so its inner faces meet the
// edge of the ground exactly.
void BuildWall(platform::Scene& scene, platform::Transform& parent, const TownLayout::Grid& grid) {
  platform::GameObject* wall = SceneObjects::Create(scene, "Wall", &parent);
  const float x0 = -grid.border - kWallThickness / 2.0f;
  const float z0 = -grid.border - kWallThickness / 2.0f;
  const float x1 = grid.extentX() + grid.border + kWallThickness / 2.0f;
  const float z1 = grid.extentZ() + grid.border + kWallThickness / 2.0f;
  // The extra thickness closes the corners. With an extent of 100 and a border of 10, x0 is -10.5
  // and x1 is 110.5, so the width is 122 and the wall runs from -11 to 111, flush with the outer
  // faces of the side walls.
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

// Starts from the block less its sidewalk and cuts each fuel lot out of whatever the earlier lots
// have left. A lot elsewhere in town changes nothing, and one that covers the whole plot leaves an
// empty list, for which BuildBlocks puts up no building.
std::vector<TownLayout::Area> BuildingPlots(const TownLayout& town, int i, int j) {
  const TownLayout::Grid& grid = town.grid;
  const TownLayout::Area block = grid.Block(i, j);
  std::vector<TownLayout::Area> plots{{block.x0 + grid.sidewalk, block.z0 + grid.sidewalk,
                                       block.x1 - grid.sidewalk, block.z1 - grid.sidewalk}};
  for (const TownLayout::Area& lot : Lots(town)) {
    std::vector<TownLayout::Area> remaining;
    for (const TownLayout::Area& plot : plots) {
      const auto pieces = StreetBuilder::Subtract(plot, lot);
      remaining.insert(remaining.end(), pieces.begin(), pieces.end());
    }
    plots = std::move(remaining);
  }
  return plots;
}

void BuildBlocks(platform::Scene& scene, platform::Transform& parent, const TownLayout& town) {
  const TownLayout::Grid& grid = town.grid;
  platform::GameObject* blocks = SceneObjects::Create(scene, "Blocks", &parent);
  for (int j = 0; j < grid.blocksZ; ++j) {
    for (int i = 0; i < grid.blocksX; ++i) {
      // Blocks are numbered row by row: with three blocks along x, block i = 1, j = 2 is number 7.
      const std::size_t turn = static_cast<std::size_t>(j * grid.blocksX + i);
      // Heights repeat when there are more blocks than entries, so block 7 with four heights takes
      // entry 3. The list must not be empty, as the remainder would then divide by zero.
      const float height = grid.buildingHeights[turn % grid.buildingHeights.size()];
      int part = 0;
      for (const TownLayout::Area& plot : BuildingPlots(town, i, j)) {
        // Pieces of one block share its height but step through the facades. This reads part
        // before the name below increments it.
        const glm::vec4 facade = Palette::Facade(turn + static_cast<std::size_t>(part));
        SceneObjects::Building(scene, fmt::format("Block{}_{}_{}", i, j, part++),
                               blocks->transform(),
                               {(plot.x0 + plot.x1) / 2.0f, (plot.z0 + plot.z1) / 2.0f},
                               {plot.x1 - plot.x0, height, plot.z1 - plot.z0}, facade);
      }
    }
  }
}

platform::Transform* BuildStation(platform::Scene& scene, platform::Transform& parent,
                                  std::string name, const TownLayout::Pose& pose) {
  platform::GameObject* station = SceneObjects::Place(scene, std::move(name), pose, &parent);
  // The drawn box and the volume share one size, so a change to kShelterSize alters both together.
  SceneObjects::DrawBox(*station, kShelterSize, Palette::kStation);
  SceneObjects::AddVolume(*station, kShelterSize, false);
  return &station->transform();
}

}  // namespace

// Roads along x run the full length, and those along z are broken into pieces between them, so
// each crossing is covered once, by the road along x. A grid of 2 by 2 blocks gives 3 long roads
// and 6 short pieces.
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

// Returns what is left of area as at most four rectangles that do not overlap. Cutting 4 to 6 both
// ways out of a square from 0 to 10 leaves two strips of 10 by 4 and two pieces of 4 by 2, 96 of
// the 100.
std::vector<TownLayout::Area> StreetBuilder::Subtract(const TownLayout::Area& area,
                                                      const TownLayout::Area& cut) {
  const TownLayout::Area overlap{std::max(area.x0, cut.x0), std::max(area.z0, cut.z0),
                                 std::min(area.x1, cut.x1), std::min(area.z1, cut.z1)};
  // Rectangles that merely share an edge count as apart, so the area comes back whole.
  if (overlap.x0 >= overlap.x1 || overlap.z0 >= overlap.z1) {
    return {area};
  }
  std::vector<TownLayout::Area> pieces;
  const auto keep = [&](TownLayout::Area piece) {
    // Drops pieces without width or depth, which arise when the cut reaches an edge of the area. A
    // cut over one corner leaves two pieces, and a cut over everything leaves none.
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

StreetBuilder::Streets StreetBuilder::Build(platform::Scene& scene, const TownLayout& town) {
  Streets streets;
  streets.environment = SceneObjects::Create(scene, "Environment");
  platform::Transform& parent = streets.environment->transform();
  BuildGround(scene, parent, town);
  BuildWall(scene, parent, town.grid);
  BuildBlocks(scene, parent, town);
  streets.northStation = BuildStation(scene, parent, "NorthStation", town.northStation);
  streets.southStation = BuildStation(scene, parent, "SouthStation", town.southStation);
  // The surface is only created and given its radius here, after the drivable areas are in the
  // scene, and the caller receives it in the result.
  streets.navigation =
      SceneObjects::Create(scene, "Navigation")->AddComponent<platform::NavMeshSurface>();
  streets.navigation->agentRadius = kBusAgentRadius;
  return streets;
}

}  // namespace busline
