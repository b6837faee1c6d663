#include "town/TownLayout.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "platform/storage/AssetPaths.h"

namespace busline {

namespace {

using nlohmann::json;

// The minimum list sizes the passenger dispatch and the career clock rely on.
constexpr std::size_t kMinBuses = 4;
constexpr std::size_t kMinRidesPerList = 5;
constexpr std::size_t kMinCareerPoints = 10;
constexpr std::size_t kMinIntroductoryRides = 5;
constexpr std::size_t kMinLayoutTimes = 10;

// Reads one entry of the file; every message names the entry by its path ("buses[2].name").
// The parsed document and the source name outlive every reader: Parse holds both.
class Reader {
 public:
  Reader(const json& node, std::string path, std::string_view source)
      : value(node), where(std::move(path)), file(source) {}

  Reader operator[](std::string_view key) const {
    const std::string path = where.empty() ? std::string(key) : where + "." + std::string(key);
    if (!value.is_object() || !value.contains(key)) {
      Fail(path, "is missing");
    }
    return Reader(value.at(std::string(key)), path, file);
  }

  bool Has(std::string_view key) const { return value.is_object() && value.contains(key); }

  std::vector<Reader> Items(std::size_t minimum = 0) const {
    if (!value.is_array()) {
      Fail(where, "must be a list");
    }
    if (value.size() < minimum) {
      Fail(where, fmt::format("needs at least {} entries, has {}", minimum, value.size()));
    }
    std::vector<Reader> items;
    for (std::size_t i = 0; i < value.size(); ++i) {
      items.emplace_back(value[i], fmt::format("{}[{}]", where, i), file);
    }
    return items;
  }

  float Number() const {
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
      Fail(where, "must be a number");
    }
    return value.get<float>();
  }

  float Positive() const {
    const float number = Number();
    if (number <= 0.0f) {
      Fail(where, "must be above 0");
    }
    return number;
  }

  int Count(int minimum) const {
    if (!value.is_number_integer() || value.get<long long>() < minimum ||
        value.get<long long>() > 1000) {
      Fail(where, fmt::format("must be a whole number from {} to 1000", minimum));
    }
    return value.get<int>();
  }

  std::string Text() const {
    if (!value.is_string() || value.get<std::string>().empty()) {
      Fail(where, "must be a text");
    }
    return value.get<std::string>();
  }

  TownLayout::Pose Pose() const {
    const auto items = Items();
    if (items.size() != 3) {
      Fail(where, "must be a pose [x, z, heading]");
    }
    return {{items[0].Number(), 0.0f, items[1].Number()}, items[2].Number()};
  }

  TownLayout::Area Area() const {
    const auto items = Items();
    if (items.size() != 4) {
      Fail(where, "must be an area [x0, z0, x1, z1]");
    }
    const TownLayout::Area area{items[0].Number(), items[1].Number(), items[2].Number(),
                                items[3].Number()};
    if (area.x0 >= area.x1 || area.z0 >= area.z1) {
      Fail(where, "must have x0 < x1 and z0 < z1");
    }
    return area;
  }

  [[noreturn]] void Fail(std::string_view message) const { Fail(where, message); }

 private:
  [[noreturn]] void Fail(std::string_view path, std::string_view message) const {
    throw TownLayout::Error(fmt::format("{}: \"{}\" {}", file, path, message));
  }

  const json& value;
  std::string where;
  std::string_view file;
};

TownLayout::Grid ReadGrid(const Reader& node) {
  TownLayout::Grid grid;
  grid.blocksX = node["blocksX"].Count(1);
  grid.blocksZ = node["blocksZ"].Count(1);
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
  for (const Reader& height : node["buildingHeights"].Items(1)) {
    grid.buildingHeights.push_back(height.Positive());
  }
  return grid;
}

TownLayout::Bus ReadBus(const Reader& node) {
  const Reader camera = node["cameraSettings"];
  return {node["name"].Text(), node["maxspeed"].Positive(), camera["distance"].Positive(),
          camera["height"].Number(), camera["angle"].Number()};
}

// Validates against `town` what needs the grid and the pools: bays on drivable ground. The
// layout being parsed outlives the reader: Parse holds both.
class LayoutReader {
 public:
  explicit LayoutReader(TownLayout& layout) : town(layout) {}

  TownLayout::Pose Bay(const Reader& node) const {
    const TownLayout::Pose pose = node.Pose();
    if (!town.OnDrivableGround(pose.position)) {
      node.Fail(fmt::format("[{}, {}] is not on a road", pose.position.x, pose.position.z));
    }
    return pose;
  }

  std::vector<TownLayout::Pose> Bays(const Reader& node, std::size_t minimum) const {
    std::vector<TownLayout::Pose> bays;
    for (const Reader& item : node.Items(minimum)) {
      bays.push_back(Bay(item));
    }
    return bays;
  }

  std::vector<TownLayout::Ride> Rides(const Reader& node, std::size_t minimum) const {
    std::vector<TownLayout::Ride> rides;
    for (const Reader& item : node.Items(minimum)) {
      TownLayout::Ride ride{Bay(item["pickup"]), Bay(item["drop"]), 1};
      if (item.Has("passengers")) {
        ride.passengers = item["passengers"].Count(1);
        if (ride.passengers - 1 > town.passengers.companions) {
          item["passengers"].Fail(fmt::format("needs {} companions, the town has {}",
                                              ride.passengers - 1, town.passengers.companions));
        }
      }
      rides.push_back(ride);
    }
    return rides;
  }

  TownLayout::RidesChoice Choice(const Reader& node, std::size_t minimumHigh) const {
    return {Rides(node["highFarePickupPoints"], minimumHigh),
            Rides(node["lowFarePickupPoints"], kMinRidesPerList)};
  }

  TownLayout::FuelStation Station(const Reader& node) const {
    TownLayout::FuelStation station{node["lot"].Area(), node["bay"].Pose()};
    if (!station.lot.Contains(station.bay.position)) {
      node["bay"].Fail("must lie inside its lot");
    }
    return station;
  }

 private:
  TownLayout& town;
};

void ReadPassengers(const Reader& node, TownLayout& town) {
  town.passengers = {node["female"].Count(1), node["male"].Count(1), node["companions"].Count(0)};
}

void ReadBuses(const Reader& node, TownLayout& town) {
  for (const Reader& bus : node.Items(kMinBuses)) {
    town.buses.push_back(ReadBus(bus));
  }
}

void ReadCareer(const Reader& root, TownLayout& town, const LayoutReader& layout) {
  town.careerCheckpoints = layout.Bays(root["careerCheckpoints"], 0);
  for (const Reader& seconds : root["timeToCompleteLevel"].Items(kMinLayoutTimes)) {
    town.timeToCompleteLevel.push_back(seconds.Positive());
  }
  if (root.Has("pickupDialogue")) {
    for (const Reader& line : root["pickupDialogue"].Items()) {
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
  const json document = json::parse(text, nullptr, false);
  if (document.is_discarded()) {
    throw Error(fmt::format("{}: is not valid JSON", source));
  }
  const Reader root(document, "", source);
  TownLayout town;
  town.grid = ReadGrid(root["grid"]);
  ReadPassengers(root["passengers"], town);
  ReadBuses(root["buses"], town);
  const LayoutReader layout(town);
  for (const Reader& station : root["fuelStations"].Items(1)) {
    town.fuelStations.push_back(layout.Station(station));
  }
  const Reader stations = root["stations"];
  town.northStation = stations["north"].Pose();
  town.southStation = stations["south"].Pose();
  const Reader walkIn = root["walkIn"];
  town.walkInBus = layout.Bay(walkIn["bus"]);
  town.walkInDriver = walkIn["driver"].Pose();
  town.startPoints = layout.Bays(root["startPoints"], 1);
  town.respawn = layout.Bay(root["respawn"]);
  town.startFiveRides = layout.Rides(root["startFiveRides"], kMinIntroductoryRides);
  town.northSideRides = layout.Choice(root["northSideRides"], kMinCareerPoints);
  town.southSideRides = layout.Choice(root["southSideRides"], kMinRidesPerList);
  ReadCareer(root, town, layout);
  return town;
}

std::optional<TownLayout> TownLayout::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = fmt::format("{}: cannot be read", file.string());
  } else {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
      return Parse(text, file.string());
    } catch (const Error& broken) {
      error = broken.what();
    }
  }
  spdlog::error("the town layout is unusable: {}", error);
  return std::nullopt;
}

}  // namespace busline
