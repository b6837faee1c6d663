#include "town/TownLayout.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/storage/AssetPaths.h"

namespace busline {

namespace {

// The minimum list sizes the passenger dispatch and the career clock rely on.
constexpr std::size_t kMinRidesPerList = 5;
constexpr std::size_t kMinCareerPoints = 10;
constexpr std::size_t kMinIntroductoryRides = 5;
constexpr std::size_t kMinLayoutTimes = 10;
constexpr int kMostPerEntry = 1000;  // the most any whole-number entry may say

TownLayout::Pose ReadPose(const JsonReader& node) {
  const auto items = node.Items();
  if (items.size() != 3) {
    node.Fail("must be a pose [x, z, heading]");
  }
  return {{items[0].Number(), 0.0f, items[1].Number()}, items[2].Number()};
}

TownLayout::Area ReadArea(const JsonReader& node) {
  const auto items = node.Items();
  if (items.size() != 4) {
    node.Fail("must be an area [x0, z0, x1, z1]");
  }
  const TownLayout::Area area{items[0].Number(), items[1].Number(), items[2].Number(),
                              items[3].Number()};
  if (area.x0 >= area.x1 || area.z0 >= area.z1) {
    node.Fail("must have x0 < x1 and z0 < z1");
  }
  return area;
}

TownLayout::Grid ReadGrid(const JsonReader& node) {
  TownLayout::Grid grid;
  grid.blocksX = node["blocksX"].Whole(1, kMostPerEntry);
  grid.blocksZ = node["blocksZ"].Whole(1, kMostPerEntry);
  grid.blockSize = node["blockSize"].Positive();
  grid.roadWidth = node["roadWidth"].Positive();
  grid.sidewalk = node["sidewalk"].Number();
  if (grid.sidewalk < 0.0f || 2.0f * grid.sidewalk >= grid.blockSize) {
    node["sidewalk"].Fail("must be from 0 to less than half the block size");
  }
  grid.border = node["border"].Number();
  if (grid.border < 0.0f) {
    node["border"].Fail("must not be negative");
  }
  for (const JsonReader& height : node["buildingHeights"].Items(1)) {
    grid.buildingHeights.push_back(height.Positive());
  }
  return grid;
}

// Validates against `town` what needs the grid and the pools: bays on drivable ground. The
// layout being parsed outlives the reader: Parse holds both.
class LayoutReader {
 public:
  explicit LayoutReader(TownLayout& layout) : town(layout) {}

  TownLayout::Pose Bay(const JsonReader& node) const {
    const TownLayout::Pose pose = ReadPose(node);
    if (!town.OnDrivableGround(pose.position)) {
      node.Fail(fmt::format("[{}, {}] is not on a road", pose.position.x, pose.position.z));
    }
    return pose;
  }

  std::vector<TownLayout::Pose> Bays(const JsonReader& node, std::size_t minimum) const {
    std::vector<TownLayout::Pose> bays;
    for (const JsonReader& item : node.Items(minimum)) {
      bays.push_back(Bay(item));
    }
    return bays;
  }

  std::vector<TownLayout::Ride> Rides(const JsonReader& node, std::size_t minimum) const {
    std::vector<TownLayout::Ride> rides;
    for (const JsonReader& item : node.Items(minimum)) {
      TownLayout::Ride ride{Bay(item["pickup"]), Bay(item["drop"]), 1};
      if (item.Has("passengers")) {
        ride.passengers = item["passengers"].Whole(1, kMostPerEntry);
        if (ride.passengers - 1 > town.passengers.companions) {
          item["passengers"].Fail(fmt::format("needs {} companions, the town has {}",
                                              ride.passengers - 1, town.passengers.companions));
        }
      }
      rides.push_back(ride);
    }
    return rides;
  }

  TownLayout::RidesChoice Choice(const JsonReader& node, std::size_t minimumHigh) const {
    return {Rides(node["highFarePickupPoints"], minimumHigh),
            Rides(node["lowFarePickupPoints"], kMinRidesPerList)};
  }

  TownLayout::FuelStation Station(const JsonReader& node) const {
    TownLayout::FuelStation station{ReadArea(node["lot"]), ReadPose(node["bay"])};
    if (!station.lot.Contains(station.bay.position)) {
      node["bay"].Fail("must lie inside its lot");
    }
    return station;
  }

 private:
  TownLayout& town;
};

void ReadPassengers(const JsonReader& node, TownLayout& town) {
  town.passengers = {node["female"].Whole(1, kMostPerEntry), node["male"].Whole(1, kMostPerEntry),
                     node["companions"].Whole(0, kMostPerEntry)};
}

void ReadCareer(const JsonReader& root, TownLayout& town, const LayoutReader& layout) {
  town.careerCheckpoints = layout.Bays(root["careerCheckpoints"], 0);
  for (const JsonReader& seconds : root["timeToCompleteLevel"].Items(kMinLayoutTimes)) {
    town.timeToCompleteLevel.push_back(seconds.Positive());
  }
  if (root.Has("pickupDialogue")) {
    for (const JsonReader& line : root["pickupDialogue"].Items()) {
      town.pickupDialogue.push_back(line.Text());
    }
  }
}

}  // namespace

glm::quat TownLayout::Pose::rotation() const {
  return glm::angleAxis(glm::radians(heading), glm::vec3(0.0f, 1.0f, 0.0f));
}

bool TownLayout::Area::Contains(glm::vec3 point) const {
  return point.x >= x0 && point.x <= x1 && point.z >= z0 && point.z <= z1;
}

TownLayout::Area TownLayout::Grid::Block(int i, int j) const {
  const float x0 = static_cast<float>(i) * pitch() + roadWidth;
  const float z0 = static_cast<float>(j) * pitch() + roadWidth;
  return {x0, z0, x0 + blockSize, z0 + blockSize};
}

bool TownLayout::Grid::OnRoad(glm::vec3 point) const {
  const Area town{0.0f, 0.0f, extentX(), extentZ()};
  const auto betweenRoads = [&](float coordinate) {
    return std::fmod(coordinate, pitch()) > roadWidth;
  };
  return town.Contains(point) && !(betweenRoads(point.x) && betweenRoads(point.z));
}

bool TownLayout::OnDrivableGround(glm::vec3 point) const {
  if (grid.OnRoad(point)) {
    return true;
  }
  for (const FuelStation& station : fuelStations) {
    if (station.lot.Contains(point)) {
      return true;
    }
  }
  return false;
}

std::filesystem::path TownLayout::DefaultFile() {
  return platform::AssetPaths::Resolve("town.json");
}

TownLayout TownLayout::Parse(std::string_view text, std::string_view source) {
  const nlohmann::json document = JsonReader::Parse(text, source);
  const JsonReader root(document, "", source);
  TownLayout town;
  town.grid = ReadGrid(root["grid"]);
  ReadPassengers(root["passengers"], town);
  const LayoutReader layout(town);
  for (const JsonReader& station : root["fuelStations"].Items(1)) {
    town.fuelStations.push_back(layout.Station(station));
  }
  const JsonReader stations = root["stations"];
  town.northStation = ReadPose(stations["north"]);
  town.southStation = ReadPose(stations["south"]);
  const JsonReader walkIn = root["walkIn"];
  town.walkInBus = layout.Bay(walkIn["bus"]);
  town.walkInDriver = ReadPose(walkIn["driver"]);
  town.startPoints = layout.Bays(root["startPoints"], 1);
  town.respawn = layout.Bay(root["respawn"]);
  town.startFiveRides = layout.Rides(root["startFiveRides"], kMinIntroductoryRides);
  town.northSideRides = layout.Choice(root["northSideRides"], kMinCareerPoints);
  town.southSideRides = layout.Choice(root["southSideRides"], kMinRidesPerList);
  ReadCareer(root, town, layout);
  return town;
}

std::optional<TownLayout> TownLayout::Load(const std::filesystem::path& file, std::string& error) {
  std::optional<TownLayout> town;
  JsonReader::Load(
      file, "the town layout", error,
      [&](std::string_view text, std::string_view source) { town = Parse(text, source); });
  return town;
}

}  // namespace busline
