/*
 * Turns a town's JSON text into a checked TownLayout and answers questions about its ground. Parse
 * and Load both go through ReadTown, which fills one layout in a fixed order: the grid first, then
 * the passenger pools and fuel lots, then the poses and rides measured against them, then the
 * boost pickups, which are measured against the bays already read. A value that breaks a rule ends
 * the reading through Fail; Load turns that Error into a message and an empty result, while Parse
 * lets it through to its caller. The queries at the end work on the plain data, and reading itself
 * uses some of them, such as OnDrivableGround and Block.
 */
#include "town/TownLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/nav/NavMeshBaker.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/storage/AssetPaths.h"
#include "platform/storage/JsonReader.h"

namespace busline {

namespace {

using Reader = platform::JsonReader;

// A town file holds a few kilobytes of lists of points; nothing in it nests deeper than 5.
constexpr Reader::Limits kFileLimits{1 << 20, 8};

// The minimum list sizes the passenger dispatch and the career clock rely on.
constexpr std::size_t kMinRidesPerList = 5;
// Applies to the north side's high-fare list only; the south side's and both low-fare lists make
// do with kMinRidesPerList.
constexpr std::size_t kMinCareerPoints = 10;
constexpr std::size_t kMinIntroductoryRides = 5;
constexpr std::size_t kMinLayoutTimes = 10;

// What the engine runs at a playable pace. Every person is an animated figure, costing every
// frame; a list entry costs little, but nothing needs more than this many.
constexpr int kMaxPeoplePerPool = 50;
constexpr std::size_t kMaxListEntries = 256;
constexpr std::size_t kMaxTextBytes = 200;
// Measured: 32 × 32 blocks of the committed size build and bake in about 4 s and 470 MB; tiny
// blocks in their thousands pass the 65535 vertices a navigation mesh holds.
constexpr int kMaxBlocks = 1024;
// A boost pickup stands in the lane next to the kerb, like the bays.
constexpr float kKerbLane = 3.0f;
// Measured: with the bus's 2 m navigation agent, roads of 5 m leave no drivable ground.
constexpr float kMinRoadWidth = 6.0f;
// What a town of streets, buildings and a career against the clock is made of, in metres and
// seconds: a value past these is a typo, and one that no scene could play.
constexpr Reader::Range kBlockSize{10.0f, 300.0f};
constexpr float kMaxRoadWidth = 40.0f;
constexpr Reader::Range kBorder{0.0f, 200.0f};
constexpr Reader::Range kBuildingHeight{3.0f, 300.0f};
// Limits for one entry of timeToCompleteLevel.
constexpr Reader::Range kLevelSeconds{10.0f, 3600.0f};
// Degrees, with both signs accepted, so -90 and 270 are two ways to write the same direction.
constexpr Reader::Range kHeading{-360.0f, 360.0f};

// The bake covers the roads, from the west edge of the first to the east edge of the last.
void CheckNavigable(const Reader& node, const TownLayout::Grid& grid) {
  // The limit is that of the default bake settings; a bake with other settings could cover a
  // different size.
  const float maxSide = platform::NavMeshBaker::MaxSide(platform::NavMeshBuildSettings{});
  // Each axis is held to the limit by itself. The failure is reported on the block count, though
  // the block size and road width add to the extent as well.
  const auto check = [&](const char* field, float extent) {
    if (extent > maxSide) {
      node[field].Fail(fmt::format(
          "makes the town {:.0f} m across, more than the {:.0f} m its navigation mesh covers",
          extent, maxSide));
    }
  };
  check("blocksX", grid.extentX());
  check("blocksZ", grid.extentZ());
}

// Fills the grid in an order that matters: the extents CheckNavigable asks for need the block
// counts, block size and road width, and the pavement's range needs the block size.
TownLayout::Grid ReadGrid(const Reader& node) {
  TownLayout::Grid grid;
  grid.blocksX = node["blocksX"].WholeNumber(1, kMaxBlocks);
  grid.blocksZ = node["blocksZ"].WholeNumber(1, kMaxBlocks);
  // Each count may reach 1024 alone, so the product needs its own check: 40 × 30 is refused with
  // 1200 blocks, 32 × 32 just passes. The largest possible product, 1024 × 1024, still fits an
  // int.
  if (grid.blocksX * grid.blocksZ > kMaxBlocks) {
    node["blocksZ"].Fail(fmt::format("makes {} × {} blocks, more than the {} a town may hold",
                                     grid.blocksX, grid.blocksZ, kMaxBlocks));
  }
  grid.blockSize = node["blockSize"].Within(kBlockSize);
  grid.roadWidth = node["roadWidth"].Within({0.0f, kMaxRoadWidth});
  // Checked apart from the range above so that the message can give the reason and not just the
  // limits.
  if (grid.roadWidth < kMinRoadWidth) {
    node["roadWidth"].Fail(fmt::format(
        "must be at least {:.0f} m: the bus finds no way on narrower roads", kMinRoadWidth));
  }
  CheckNavigable(node, grid);
  grid.sidewalk = node["sidewalk"].Within({0.0f, grid.blockSize / 2.0f});
  // Refuses exactly half too: on a 40 m block, pavements of 20 m from both sides would leave no
  // ground between them.
  if (2.0f * grid.sidewalk >= grid.blockSize) {
    node["sidewalk"].Fail("must be less than half the block size");
  }
  grid.border = node["border"].Within(kBorder);
  for (const Reader& height : node["buildingHeights"].Items(1, kMaxListEntries)) {
    grid.buildingHeights.push_back(height.Within(kBuildingHeight));
  }
  // The upper bound is blocksZ itself, not one less, because a road runs on both sides of every
  // row: 3 rows of blocks have roads 0 to 3. Without the field the grid keeps its default.
  if (node.Has("mainRoad")) {
    grid.mainRoad = node["mainRoad"].WholeNumber(0, grid.blocksZ);
  }
  return grid;
}

// Validates against `town` what needs the grid and the pools: bays on drivable ground. The
// layout being parsed outlives the reader: Parse holds both.
class LayoutReader {
 public:
  // Keeps a reference, not a copy, so each check sees whatever ReadTown has put into the layout up
  // to that moment.
  explicit LayoutReader(TownLayout& layout) : town(layout) {}

  // A place on the town's ground, from the outer edge of its border on one side to the other.
  TownLayout::Pose Pose(const Reader& node) const {
    // A value that is no list is treated as an empty one, so a wrong type and a wrong count end in
    // the same message about the expected form.
    const auto items = node.IsList() ? node.Items() : std::vector<Reader>{};
    if (items.size() != 3) {
      node.Fail("must be a pose [x, z, heading]");
    }
    return {{X(items[0]), 0.0f, Z(items[1])}, items[2].Within(kHeading)};
  }

  TownLayout::Area Area(const Reader& node) const {
    const auto items = node.IsList() ? node.Items() : std::vector<Reader>{};
    if (items.size() != 4) {
      node.Fail("must be an area [x0, z0, x1, z1]");
    }
    const TownLayout::Area area{X(items[0]), Z(items[1]), X(items[2]), Z(items[3])};
    // Equal edges are refused as well, so an area always has some width and depth.
    if (area.x0 >= area.x1 || area.z0 >= area.z1) {
      node.Fail("must have x0 < x1 and z0 < z1");
    }
    return area;
  }

  // A pose where the bus must be able to stand. The grid and the fuel stations have to be in the
  // layout already, or a bay on a lot would be refused as off the road.
  TownLayout::Pose Bay(const Reader& node) const {
    const TownLayout::Pose pose = Pose(node);
    if (!town.OnDrivableGround(pose.position)) {
      node.Fail(fmt::format("[{}, {}] is not on a road", pose.position.x, pose.position.z));
    }
    return pose;
  }

  std::vector<TownLayout::Pose> Bays(const Reader& node, std::size_t minimum) const {
    std::vector<TownLayout::Pose> bays;
    for (const Reader& item : node.Items(minimum, kMaxListEntries)) {
      bays.push_back(Bay(item));
    }
    return bays;
  }

  std::vector<TownLayout::Ride> Rides(const Reader& node, std::size_t minimum) const {
    std::vector<TownLayout::Ride> rides;
    for (const Reader& item : node.Items(minimum, kMaxListEntries)) {
      // One passenger unless the file says otherwise.
      TownLayout::Ride ride{Bay(item["pickup"]), Bay(item["drop"]), 1};
      if (item.Has("passengers")) {
        // The passenger who hails the bus comes on top of the companions, hence the + 1. A ride
        // for 4 needs 3 companions, so it fails in a town with 2; the pools must therefore be read
        // before any ride.
        ride.passengers = item["passengers"].WholeNumber(1, kMaxPeoplePerPool + 1);
        if (ride.passengers - 1 > town.passengers.companions) {
          item["passengers"].Fail(fmt::format("needs {} companions, the town has {}",
                                              ride.passengers - 1, town.passengers.companions));
        }
      }
      rides.push_back(ride);
    }
    return rides;
  }

  // Only the high-fare minimum differs between the sides of town.
  TownLayout::RidesChoice Choice(const Reader& node, std::size_t minimumHigh) const {
    return {Rides(node["highFarePickupPoints"], minimumHigh),
            Rides(node["lowFarePickupPoints"], kMinRidesPerList)};
  }

  // Reads the bay with Pose, not Bay: this station is not in the layout yet, so Bay would not know
  // its lot as drivable ground. Lying inside the lot is the check that replaces it.
  TownLayout::FuelStation Station(const Reader& node) const {
    TownLayout::FuelStation station{Area(node["lot"]), Pose(node["bay"])};
    if (!station.lot.Contains(station.bay.position)) {
      node["bay"].Fail("must lie inside its lot");
    }
    return station;
  }

 private:
  // With a border of 20 m and an extent of 300 m, x may run from -20 to 320.
  float X(const Reader& node) const {
    return node.Within({-town.grid.border, town.grid.extentX() + town.grid.border});
  }
  float Z(const Reader& node) const {
    return node.Within({-town.grid.border, town.grid.extentZ() + town.grid.border});
  }

  TownLayout& town;
};

// Where the bus stops or is put: a boost pickup keeps clear of all of them.
std::vector<glm::vec3> BayPositions(const TownLayout& town) {
  // Needs the walk-in, respawn, start points, rides and fuel stations to be read first; anything
  // read later would be missing from the list. Places shared by several rides appear more than
  // once, which does no harm to a distance check.
  std::vector<glm::vec3> bays{town.walkInBus.position, town.respawn.position};
  const auto add = [&](const std::vector<TownLayout::Pose>& poses) {
    for (const TownLayout::Pose& pose : poses) {
      bays.push_back(pose.position);
    }
  };
  const auto addRides = [&](const std::vector<TownLayout::Ride>& rides) {
    for (const TownLayout::Ride& ride : rides) {
      bays.push_back(ride.pickup.position);
      bays.push_back(ride.drop.position);
    }
  };
  add(town.startPoints);
  addRides(town.startFiveRides);
  for (const TownLayout::RidesChoice* side : {&town.northSideRides, &town.southSideRides}) {
    addRides(side->highFarePickupPoints);
    addRides(side->lowFarePickupPoints);
  }
  for (const TownLayout::FuelStation& station : town.fuelStations) {
    bays.push_back(station.bay.position);
  }
  return bays;
}

// A side of block `block` and a share `along` it (west to east, south to north), in the kerb
// lane facing the way traffic drives there.
TownLayout::Pose BesideBlock(const TownLayout::Area& block, std::string_view side, float along,
                             const Reader& node) {
  // For a block from x 10 to 50, along 0.25 gives x 20. The share is counted from the west or
  // south end whatever the heading, and each side uses just one of the two values.
  const float x = block.x0 + along * (block.x1 - block.x0);
  const float z = block.z0 + along * (block.z1 - block.z0);
  if (side == "north") {
    return {{x, 0.0f, block.z1 + kKerbLane}, 90.0f};
  }
  if (side == "south") {
    return {{x, 0.0f, block.z0 - kKerbLane}, 270.0f};
  }
  if (side == "east") {
    return {{block.x1 + kKerbLane, 0.0f, z}, 180.0f};
  }
  if (side == "west") {
    return {{block.x0 - kKerbLane, 0.0f, z}, 0.0f};
  }
  // Nothing is returned after this, so the function relies on Fail not returning.
  node.Fail("must be \"north\", \"south\", \"east\" or \"west\"");
}

// Comes after the bays in ReadTown, since each pickup is placed first and then measured against
// them. A town without the field has no pickups.
void ReadBoostPickups(const Reader& root, TownLayout& town) {
  if (!root.Has("boostPickups")) {
    return;
  }
  // Gathered once, before the loop: pickups are compared with the bays, not with one another.
  const std::vector<glm::vec3> bays = BayPositions(town);
  for (const Reader& item : root["boostPickups"].Items(0, kMaxListEntries)) {
    const std::optional<BoostType> boost = BoostTypeNamed(item["boost"].Text(kMaxTextBytes));
    if (!boost) {
      item["boost"].Fail(
          "must be \"VehicleChange\", \"VehicleHealth\", \"VehicleSpeed\" or \"VehicleWash\"");
    }
    // Exactly two numbers, the block's column and row, both counted from 0.
    const auto block = item["block"].Items(2, 2);
    const int i = block[0].WholeNumber(0, town.grid.blocksX - 1);
    const int j = block[1].WholeNumber(0, town.grid.blocksZ - 1);
    // Kept as a reader so that BesideBlock can report an unknown side against this very field.
    const Reader side = item["side"];
    const TownLayout::Pose pose = BesideBlock(town.grid.Block(i, j), side.Text(kMaxTextBytes),
                                              item["along"].Within({0.0f, 1.0f}), side);
    for (const glm::vec3& bay : bays) {
      if (glm::distance(bay, pose.position) < TownLayout::kBoostClearOfBays) {
        item.Fail(fmt::format(
            "stands at [{:.0f}, {:.0f}], within {:.0f} m of the bay at [{:.0f}, "
            "{:.0f}]",
            pose.position.x, pose.position.z, TownLayout::kBoostClearOfBays, bay.x, bay.z));
      }
    }
    town.boostPickups.push_back({*boost, pose});
  }
}

// At least one woman and one man are required, but companions may be 0; then a ride for more than
// one passenger is refused.
void ReadPassengers(const Reader& node, TownLayout& town) {
  town.passengers = {node["female"].WholeNumber(1, kMaxPeoplePerPool),
                     node["male"].WholeNumber(1, kMaxPeoplePerPool),
                     node["companions"].WholeNumber(0, kMaxPeoplePerPool)};
}

// A missing key gives an empty list and is no error.
std::vector<std::string> ReadLines(const Reader& root, std::string_view key) {
  std::vector<std::string> lines;
  if (root.Has(key)) {
    for (const Reader& line : root[key].Items(0, kMaxListEntries)) {
      lines.push_back(line.Text(kMaxTextBytes));
    }
  }
  return lines;
}

// The level times are required, while both sets of lines may be left out.
void ReadCareer(const Reader& root, TownLayout& town) {
  for (const Reader& seconds :
       root["timeToCompleteLevel"].Items(kMinLayoutTimes, kMaxListEntries)) {
    town.timeToCompleteLevel.push_back(seconds.Within(kLevelSeconds));
  }
  town.pickupDialogue = ReadLines(root, "pickupDialogue");
  town.successStories = ReadLines(root, "successStories");
}

// Names must match exactly, capitals included. A new kind needs an entry here, a larger array size
// and a mention in the message below.
TownLayout::BlockKind ReadKind(const Reader& node) {
  static constexpr std::array<std::pair<std::string_view, TownLayout::BlockKind>, 4> kKinds{{
      {"houses", TownLayout::BlockKind::Houses},
      {"shops", TownLayout::BlockKind::Shops},
      {"offices", TownLayout::BlockKind::Offices},
      {"park", TownLayout::BlockKind::Park},
  }};
  const std::string name = node.Text(kMaxTextBytes);
  for (const auto& [known, kind] : kKinds) {
    if (name == known) {
      return kind;
    }
  }
  node.Fail("must be one of houses, shops, offices, park");
}

// The blocks of a district, checked against the grid so that a typo does not silently leave a
// district out of town.
void ReadDistrictBlocks(const Reader& node, const TownLayout::Grid& grid,
                        TownLayout::District& district) {
  const auto items = node.IsList() ? node.Items() : std::vector<Reader>{};
  if (items.size() != 4) {
    node.Fail("must be blocks [i0, j0, i1, j1]");
  }
  // A loose first range; the check against the real grid follows below, where the message can name
  // both the block and the grid's size.
  district.i0 = items[0].WholeNumber(0, kMaxBlocks);
  district.j0 = items[1].WholeNumber(0, kMaxBlocks);
  district.i1 = items[2].WholeNumber(0, kMaxBlocks);
  district.j1 = items[3].WholeNumber(0, kMaxBlocks);
  if (district.i0 > district.i1 || district.j0 > district.j1) {
    node.Fail("must have i0 <= i1 and j0 <= j1");
  }
  // i1 and j1 are the last blocks of the district, not one past them: in a grid 8 blocks wide, i1
  // may be 7 but not 8. The lower corner needs no check, being no greater than the upper.
  if (district.i1 >= grid.blocksX || district.j1 >= grid.blocksZ) {
    node.Fail(fmt::format("reaches block [{}, {}], outside the grid's {} × {} blocks", district.i1,
                          district.j1, grid.blocksX, grid.blocksZ));
  }
}

void ReadDistricts(const Reader& root, TownLayout& town) {
  if (!root.Has("districts")) {
    return;
  }
  // The file's order is kept because it decides overlaps: KindOf lets the later district win.
  for (const Reader& item : root["districts"].Items(0, kMaxListEntries)) {
    TownLayout::District district;
    district.name = item["name"].Text(kMaxTextBytes);
    district.kind = ReadKind(item["kind"]);
    ReadDistrictBlocks(item["blocks"], town.grid, district);
    town.districts.push_back(std::move(district));
  }
}

// The order of reading is part of the rules here; moving a step can make sound files fail or let a
// check pass over data that is not there yet.
TownLayout ReadTown(const nlohmann::json& document, std::string_view source) {
  const Reader root(document, source);
  TownLayout town;
  town.grid = ReadGrid(root["grid"]);
  ReadPassengers(root["passengers"], town);
  const LayoutReader layout(town);
  // Stored one by one before any bay is read, so that the bays below may lie on these lots.
  for (const Reader& station : root["fuelStations"].Items(1, kMaxListEntries)) {
    town.fuelStations.push_back(layout.Station(station));
  }
  const Reader stations = root["stations"];
  // Stations and the walk-in driver are plain poses: they may stand off the road, anywhere within
  // the border.
  town.northStation = layout.Pose(stations["north"]);
  town.southStation = layout.Pose(stations["south"]);
  const Reader walkIn = root["walkIn"];
  town.walkInBus = layout.Bay(walkIn["bus"]);
  town.walkInDriver = layout.Pose(walkIn["driver"]);
  town.startPoints = layout.Bays(root["startPoints"], 1);
  town.respawn = layout.Bay(root["respawn"]);
  town.startFiveRides = layout.Rides(root["startFiveRides"], kMinIntroductoryRides);
  town.northSideRides = layout.Choice(root["northSideRides"], kMinCareerPoints);
  town.southSideRides = layout.Choice(root["southSideRides"], kMinRidesPerList);
  ReadCareer(root, town);
  ReadBoostPickups(root, town);
  ReadDistricts(root, town);
  return town;
}

}  // namespace

glm::quat TownLayout::Pose::rotation() const {
  return glm::angleAxis(glm::radians(heading), glm::vec3(0.0f, 1.0f, 0.0f));
}

// The edges count as inside.
bool TownLayout::Area::Contains(glm::vec3 point) const {
  return point.x >= x0 && point.x <= x1 && point.z >= z0 && point.z <= z1;
}

// With 10 m roads and a pitch of 50 m, block 2 starts at 2 × 50 + 10 = 110. Block 0 starts after
// the first road, not at 0.
TownLayout::Area TownLayout::Grid::Block(int i, int j) const {
  const float x0 = static_cast<float>(i) * pitch() + roadWidth;
  const float z0 = static_cast<float>(j) * pitch() + roadWidth;
  return {x0, z0, x0 + blockSize, z0 + blockSize};
}

// The remainder within one pitch is road first, then block. With 10 m roads and a pitch of 50 m, x
// 47 lies between roads, but z 103 leaves 3, so the point is on a road. The test for the town's
// bounds is needed because a negative coordinate leaves a negative remainder, which would pass for
// road.
bool TownLayout::Grid::OnRoad(glm::vec3 point) const {
  const Area town{0.0f, 0.0f, extentX(), extentZ()};
  const auto betweenRoads = [&](float coordinate) {
    return std::fmod(coordinate, pitch()) > roadWidth;
  };
  return town.Contains(point) && !(betweenRoads(point.x) && betweenRoads(point.z));
}

TownLayout::BlockKind TownLayout::KindOf(int i, int j) const {
  // Searched from the back, so where districts overlap the last one listed decides. A block in no
  // district is a shop block.
  for (auto district = districts.rbegin(); district != districts.rend(); ++district) {
    if (district->Holds(i, j)) {
      return district->kind;
    }
  }
  return BlockKind::Shops;
}

// Pickups within 1 m of one already kept are dropped, and the first one found supplies the pose
// with its heading. The introductory rides therefore come before the career's lists. Drop points
// are not included.
std::vector<TownLayout::Pose> TownLayout::PickupPlaces() const {
  std::vector<Pose> places;
  const auto add = [&](const std::vector<Ride>& rides) {
    for (const Ride& ride : rides) {
      const bool known = std::any_of(places.begin(), places.end(), [&](const Pose& place) {
        return glm::distance(place.position, ride.pickup.position) < 1.0f;
      });
      if (!known) {
        places.push_back(ride.pickup);
      }
    }
  };
  for (const auto* rides :
       {&startFiveRides, &northSideRides.highFarePickupPoints, &northSideRides.lowFarePickupPoints,
        &southSideRides.highFarePickupPoints, &southSideRides.lowFarePickupPoints}) {
    add(*rides);
  }
  return places;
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

std::vector<TownLayout::Area> TownLayout::FuelLots() const {
  std::vector<Area> lots;
  for (const FuelStation& station : fuelStations) {
    lots.push_back(station.lot);
  }
  return lots;
}

std::filesystem::path TownLayout::DefaultFile() {
  return platform::AssetPaths::Resolve("town.json");
}

// Lets the Error of a broken text or a broken rule reach the caller; source names the text in
// messages.
TownLayout TownLayout::Parse(std::string_view text, std::string_view source) {
  return ReadTown(Reader::Parse(text, kFileLimits, source), source);
}

std::optional<TownLayout> TownLayout::Load(const std::filesystem::path& file, std::string& error) {
  try {
    // A missing file arrives as an empty result rather than an Error, so it gets its own message
    // and then shares the log line and return below.
    if (const std::optional<nlohmann::json> document = Reader::ReadFile(file, kFileLimits)) {
      return ReadTown(*document, file.string());
    }
    error = fmt::format("{}: cannot be read: there is no such file", file.string());
  } catch (const Error& broken) {
    error = broken.what();
  }
  // Reached only on failure; after a successful load the caller's error string is left untouched.
  spdlog::error("the town layout is unusable: {}", error);
  return std::nullopt;
}

}  // namespace busline
