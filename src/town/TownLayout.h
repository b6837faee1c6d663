// The town of the driving scenes as a designer lays it out in assets/town.json: the road grid,
// the stations and every bay, so that points move without touching code.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/storage/JsonReader.h"
#include "state/BoostType.h"

namespace busline {

class TownLayout {
 public:
  // What is wrong with a town file, naming the file and the entry.
  using Error = platform::JsonReader::Error;

  // A place on the ground and the way it faces: heading in degrees clockwise from north (+z),
  // so 90 faces east (+x).
  struct Pose {
    glm::vec3 position{0.0f};
    float heading = 0.0f;

    glm::quat rotation() const;
  };

  // An axis-aligned rectangle on the ground, x0 < x1 and z0 < z1.
  struct Area {
    float x0 = 0.0f, z0 = 0.0f, x1 = 0.0f, z1 = 0.0f;

    bool Contains(glm::vec3 point) const;
  };

  // Square blocks between roads, the south-west corner of the outermost roads at the origin.
  struct Grid {
    int blocksX = 0;
    int blocksZ = 0;
    float blockSize = 0.0f;
    float roadWidth = 0.0f;
    float sidewalk = 0.0f;               // between a road's edge and the buildings of a block
    float border = 0.0f;                 // ground beyond the outermost roads, up to the town's wall
    std::vector<float> buildingHeights;  // of the office towers, taken in turn
    int mainRoad = -1;  // the east-west road lined with trees (0 the southernmost), -1 for none

    float pitch() const { return blockSize + roadWidth; }
    float extentX() const { return static_cast<float>(blocksX) * pitch() + roadWidth; }
    float extentZ() const { return static_cast<float>(blocksZ) * pitch() + roadWidth; }
    // The block of column `i` and row `j`, from road edge to road edge.
    Area Block(int i, int j) const;
    bool OnRoad(glm::vec3 point) const;
  };

  // A pickup point, the number of passengers who wait there, and the drop point of the ride.
  struct Ride {
    Pose pickup;
    Pose drop;
    int passengers = 1;
  };

  struct RidesChoice {
    std::vector<Ride> highFarePickupPoints;
    std::vector<Ride> lowFarePickupPoints;
  };

  // A fuel bay in a lot off a road: the lot is drivable ground cut into a block.
  struct FuelStation {
    Area lot;
    Pose bay;
  };

  // How far a boost pickup keeps from every bay's centre: the longest bus stopped on a bay reaches
  // 8.5 m along its lane, the pickup's volume 1.5 m.
  static constexpr float kBoostClearOfBays = 12.0f;

  // A boost pickup in the kerb lane beside a block, where no bay stands.
  struct BoostPickup {
    BoostType boost = BoostType::VehicleWash;
    Pose pose;
  };

  // What stands on a block: buildings of one look, or a park.
  enum class BlockKind { Houses, Shops, Offices, Park };

  // A rectangle of blocks of one kind: columns i0 to i1 and rows j0 to j1, both inclusive.
  struct District {
    std::string name;
    BlockKind kind = BlockKind::Shops;
    int i0 = 0, j0 = 0, i1 = 0, j1 = 0;

    bool Holds(int i, int j) const { return i >= i0 && i <= i1 && j >= j0 && j <= j1; }
  };

  struct Passengers {
    int female = 0;
    int male = 0;
    int companions = 0;  // the second and later passengers of a point, never drawn at random
  };

  Grid grid;
  Pose northStation;
  Pose southStation;
  Pose walkInBus;  // where the bus stands while the driver walks to it
  Pose walkInDriver;
  std::vector<Pose> startPoints;
  Pose respawn;
  std::vector<FuelStation> fuelStations;
  std::vector<Ride> startFiveRides;
  RidesChoice northSideRides;
  RidesChoice southSideRides;
  // A career level drives its own ride first, then the ride whose pickup lies nearest its drop;
  // its passengers say these lines in turn, and its story is told at its end.
  std::vector<std::string> pickupDialogue;
  std::vector<std::string> successStories;
  std::vector<float> timeToCompleteLevel;  // seconds, by career layout
  Passengers passengers;
  std::vector<BoostPickup> boostPickups;
  std::vector<District> districts;  // a later district over an earlier one

  // The kind of block (i, j): that of the last district holding it, shops where none does.
  BlockKind KindOf(int i, int j) const;
  // Every pickup point of the rides, each place once: where the bus stops stand.
  std::vector<Pose> PickupPlaces() const;

  static std::filesystem::path DefaultFile();
  // The layout in `json`, checked entry by entry and against what the engine runs (the size of
  // the town its navigation covers, a bound on blocks, buses and people); throws Error naming
  // `source` and the entry.
  static TownLayout Parse(std::string_view json, std::string_view source);
  // The layout in `file`; a missing or broken file is logged, gives nothing and says what is
  // wrong in `error`.
  static std::optional<TownLayout> Load(const std::filesystem::path& file, std::string& error);

  bool OnDrivableGround(glm::vec3 point) const;
  std::vector<Area> FuelLots() const;
};

}  // namespace busline
