// The committed town file: it loads, holds what the dispatch, the career and the session need,
// and every ride can be driven on its navigation mesh; a broken file says what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/GameFixture.h"
#include "town/StreetBuilder.h"
#include "town/TownLayout.h"

namespace busline {
namespace {

using nlohmann::json;

// Reads the file anew on each call, so a caller may damage the value it gets without touching the
// next caller's. If the file cannot be opened, the parse throws and the test fails.
json CommittedTown() {
  std::ifstream in(TownLayout::DefaultFile());
  return json::parse(in);
}

// Writes the edited JSON back to text and sends it through the real parser. An empty result means
// the town was accepted. Only TownLayout::Error is turned into text: another exception escapes and
// fails the test.
std::string ParseError(const json& town) {
  try {
    // The parsed town is dropped, since only the throw matters here. The second argument is the
    // name that the message starts with.
    TownLayout::Parse(town.dump(), "town.json");
  } catch (const TownLayout::Error& error) {
    return error.what();
  }
  return "";
}

TEST(TownLayoutTest, TheCommittedTownHoldsEveryListTheGameNeeds) {
  std::string error;
  const std::optional<TownLayout> town = TownLayout::Load(TownLayout::DefaultFile(), error);
  // Fatal, because everything below dereferences the town.
  ASSERT_TRUE(town) << error;
  EXPECT_EQ(town->startFiveRides.size(), 5u);
  // The career picks its ride from this list by layout number, 0 to 9, so ten entries are the
  // least it can work with. The parser refuses fewer too.
  EXPECT_GE(town->northSideRides.highFarePickupPoints.size(), 10u);
  for (const auto* list :
       {&town->northSideRides.lowFarePickupPoints, &town->southSideRides.highFarePickupPoints,
        &town->southSideRides.lowFarePickupPoints}) {
    EXPECT_GE(list->size(), 5u);
  }
  EXPECT_GE(town->timeToCompleteLevel.size(), 10u);
  EXPECT_FALSE(town->startPoints.empty());
  EXPECT_FALSE(town->fuelStations.empty());
  EXPECT_FALSE(town->pickupDialogue.empty());
  EXPECT_FALSE(town->successStories.empty());
  // One pickup of each boost is enough; how many there are and where they stand is left to the
  // file.
  for (const BoostType boost : {BoostType::VehicleChange, BoostType::VehicleHealth,
                                BoostType::VehicleSpeed, BoostType::VehicleWash}) {
    EXPECT_TRUE(std::any_of(town->boostPickups.begin(), town->boostPickups.end(),
                            [&](const auto& pickup) { return pickup.boost == boost; }))
        << BoostTypeName(boost);
  }
  // A town, not a village: a main road, a park and districts of several kinds.
  EXPECT_GE(town->grid.blocksX, 6);
  EXPECT_GE(town->grid.blocksZ, 6);
  EXPECT_GE(town->grid.mainRoad, 0);
  // A set keeps each kind once, so its size after the walk over the grid is the number of
  // different kinds in use, however many blocks share one.
  std::set<TownLayout::BlockKind> kinds;
  for (int j = 0; j < town->grid.blocksZ; ++j) {
    for (int i = 0; i < town->grid.blocksX; ++i) {
      kinds.insert(town->KindOf(i, j));
    }
  }
  EXPECT_EQ(kinds.size(), 4u) << "houses, shops, offices and a park";
  // The side decision needs the stations apart.
  EXPECT_GT(town->northStation.position.z - town->southStation.position.z, 100.0f);
}

// Each case makes one edit to a valid town and compares the whole message, so the wording, the
// entry's path and the quoted numbers are all fixed here. Changing a limit or a text in the parser
// means changing its case.
TEST(TownLayoutTest, ABrokenFileNamesTheEntryAndWhatIsWrong) {
  // The message is written without the file name in front, which the loop below adds.
  const struct {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* message;
  } cases[] = {
      {"too few career points",
       [](json& t) { t["northSideRides"]["highFarePickupPoints"].erase(0); },
       "\"northSideRides.highFarePickupPoints\" needs at least 10 entries, has 9"},
      {"a pickup inside a block",
       [](json& t) {
         // With blocks of 44 m and roads of 16 m, the first block runs from 16 to 60 on both axes,
         // so 40, 40 lies well inside it.
         t["southSideRides"]["lowFarePickupPoints"][2]["pickup"] = {40, 40, 0};
       },
       "\"southSideRides.lowFarePickupPoints[2].pickup\" [40, 40] is not on a road"},
      {"a pose of two numbers",
       [](json& t) {
         t["startPoints"][1] = {13, 158};
       },
       "\"startPoints[1]\" must be a pose [x, z, heading]"},
      {"a text for a number", [](json& t) { t["grid"]["blockSize"] = "wide"; },
       "\"grid.blockSize\" must be a number"},
      {"a missing entry", [](json& t) { t.erase("respawn"); }, "\"respawn\" is missing"},
      {"more passengers than companions", [](json& t) { t["startFiveRides"][0]["passengers"] = 9; },
       "\"startFiveRides[0].passengers\" needs 8 companions, the town has 3"},
      {"a fuel bay outside its lot",
       [](json& t) {
         t["fuelStations"][0]["bay"] = {8, 8, 0};
       },
       "\"fuelStations[0].bay\" must lie inside its lot"},
      {"a short clock table", [](json& t) { t["timeToCompleteLevel"].erase(9); },
       "\"timeToCompleteLevel\" needs at least 10 entries, has 9"},
      // What the engine cannot run: measured limits.
      {"wider than the navigation mesh", [](json& t) { t["grid"]["blocksX"] = 34; },
       "\"grid.blocksX\" makes the town 2056 m across, more than the 2048 m its navigation mesh "
       "covers"},
      {"too many blocks", [](json& t) { t["grid"]["blocksX"] = 300; },
       "\"grid.blocksZ\" makes 300 × 6 blocks, more than the 1024 a town may hold"},
      {"no blocks", [](json& t) { t["grid"]["blocksX"] = 0; },
       "\"grid.blocksX\" must be a whole number from 1 to 1024"},
      {"a million blocks", [](json& t) { t["grid"]["blocksZ"] = 1000000; },
       "\"grid.blocksZ\" must be a whole number from 1 to 1024"},
      {"roads too narrow for the bus", [](json& t) { t["grid"]["roadWidth"] = 5; },
       "\"grid.roadWidth\" must be at least 6 m: the bus finds no way on narrower roads"},
      {"a size that is infinite as a float", [](json& t) { t["grid"]["blockSize"] = 1e39; },
       "\"grid.blockSize\" must be a number"},
      // Numbers no town could mean, each refused with its entry named: the town is 376 m
      // across with a border of 14 m.
      {"a driver far off the map",
       [](json& t) {
         // 3e38 still fits in a float, so it passes as a number and the range has to refuse it,
         // unlike the 1e39 above. Both coordinates are out of range and the message names the
         // first.
         t["walkIn"]["driver"] = {3e38, -3e38, 0};
       },
       "\"walkIn.driver[0]\" must be from -14 to 390"},
      {"a station beyond the border",
       [](json& t) {
         // One metre past the limit of 376 + 14 = 390. The x of 128 is fine, so the message points
         // at index 1, the z.
         t["stations"]["north"] = {128, 391, 180};
       },
       "\"stations.north[1]\" must be from -14 to 390"},
      {"a heading of many turns",
       [](json& t) {
         t["respawn"] = {133, 158, 1e9};
       },
       "\"respawn[2]\" must be from -360 to 360"},
      {"a lot beyond the border",
       [](json& t) {
         t["fuelStations"][1]["lot"] = {-1e30, 90, 106, 120};
       },
       "\"fuelStations[1].lot[0]\" must be from -14 to 390"},
      {"a level lost at once", [](json& t) { t["timeToCompleteLevel"][3] = 1e-30; },
       "\"timeToCompleteLevel[3]\" must be from 10 to 3600"},
      {"a block of a millimetre", [](json& t) { t["grid"]["blockSize"] = 0.001; },
       "\"grid.blockSize\" must be from 10 to 300"},
      {"a tower into orbit", [](json& t) { t["grid"]["buildingHeights"][0] = 1e30; },
       "\"grid.buildingHeights[0]\" must be from 3 to 300"},
      {"a border of a kilometre", [](json& t) { t["grid"]["border"] = 1000; },
       "\"grid.border\" must be from 0 to 200"},
      {"a motorway", [](json& t) { t["grid"]["roadWidth"] = 400; },
       "\"grid.roadWidth\" must be from 0 to 40"},
      {"a crowd", [](json& t) { t["passengers"]["female"] = 51; },
       "\"passengers.female\" must be a whole number from 1 to 50"},
      {"a district outside the grid",
       [](json& t) {
         // Corners are inclusive block indices, so a grid of six ends at 5 and an i1 of 6 is one
         // column too far.
         t["districts"][3]["blocks"] = {2, 3, 6, 5};
       },
       "\"districts[3].blocks\" reaches block [6, 5], outside the grid's 6 × 6 blocks"},
      {"a district turned inside out",
       [](json& t) {
         // All four indices lie inside the grid; only the order of 3 and 2 is wrong, so this
         // reaches the order check and not the one for the grid's bounds.
         t["districts"][0]["blocks"] = {3, 0, 2, 5};
       },
       "\"districts[0].blocks\" must have i0 <= i1 and j0 <= j1"},
      {"a district of three numbers",
       [](json& t) {
         t["districts"][1]["blocks"] = {0, 0, 1};
       },
       "\"districts[1].blocks\" must be blocks [i0, j0, i1, j1]"},
      {"an unknown kind of district", [](json& t) { t["districts"][2]["kind"] = "zoo"; },
       "\"districts[2].kind\" must be one of houses, shops, offices, park"},
      {"a main road past the last road", [](json& t) { t["grid"]["mainRoad"] = 7; },
       "\"grid.mainRoad\" must be a whole number from 0 to 6"},
      {"a novel for a line", [](json& t) { t["pickupDialogue"][0] = std::string(201, 'a'); },
       "\"pickupDialogue[0]\" must be a text of at most 200 bytes, has 201"},
      {"an unknown boost", [](json& t) { t["boostPickups"][0]["boost"] = "Rocket"; },
       "\"boostPickups[0].boost\" must be \"VehicleChange\", \"VehicleHealth\", \"VehicleSpeed\" "
       "or \"VehicleWash\""},
      {"a pickup beside a bay",
       [](json& t) {
         // The middle of the south side of block 0, 0 is x = 16 + 0.5 × 44 = 38, and the pickup
         // stands 3 m out from the block's edge at z = 16 - 3 = 13. The bay at 38, 3 is 10 m away,
         // under the 12 m required.
         t["boostPickups"][1] = {
             {"boost", "VehicleWash"}, {"block", {0, 0}}, {"side", "south"}, {"along", 0.5}};
       },
       "\"boostPickups[1]\" stands at [38, 13], within 12 m of the bay at [38, 3]"},
      {"a block beyond the town",
       [](json& t) {
         // Block indices start at 0, so 6 is the first one past a town of six blocks.
         t["boostPickups"][0]["block"] = {6, 0};
       },
       "\"boostPickups[0].block[0]\" must be a whole number from 0 to 5"},
      {"a side that is none", [](json& t) { t["boostPickups"][0]["side"] = "up"; },
       "\"boostPickups[0].side\" must be \"north\", \"south\", \"east\" or \"west\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for every case: edits made to a shared one would pile up, and an earlier fault
    // could be reported in place of the one being tested.
    json town = CommittedTown();
    c.breakIt(town);
    EXPECT_EQ(ParseError(town), std::string("town.json: ") + c.message);
  }
  // The control: the untouched town passes the same round trip through text, so each message above
  // comes from its edit alone.
  EXPECT_EQ(ParseError(CommittedTown()), "");
}

// Unlike Parse, Load does not throw for these files: it returns no town and puts the reason in the
// error text.
TEST(TownLayoutTest, AnUnreadableFileIsLoggedAndGivesNoTown) {
  testsupport::TempFolder folder;
  std::string error;
  EXPECT_FALSE(TownLayout::Load(folder.path() / "none.json", error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before Load opens the file.
  std::ofstream(folder.path() / "cut.json") << "{\"grid\": {";
  EXPECT_FALSE(TownLayout::Load(folder.path() / "cut.json", error));
  // The same string served the first failure; looking for a different text shows that this call
  // replaced it.
  EXPECT_NE(error.find("is not valid JSON"), std::string::npos) << error;
}

TEST(TownLayoutTest, TakingALotOutOfABlockLeavesTheRestOfItsPlot) {
  // The order is x0, z0, x1, z1.
  const TownLayout::Area plot{0, 0, 40, 40};
  EXPECT_EQ(StreetBuilder::Subtract(plot, {50, 50, 60, 60}).size(), 1u) << "apart";
  EXPECT_TRUE(StreetBuilder::Subtract(plot, {-5, -5, 45, 45}).empty()) << "covered";
  // The lot is 16 m wide and 30 m deep, which leaves ground to its west, east and north. How that
  // ground is cut into pieces is left open; only the total is checked.
  const auto pieces = StreetBuilder::Subtract(plot, {10, 0, 26, 30});  // a lot from the south edge
  float area = 0.0f;
  for (const auto& piece : pieces) {
    area += (piece.x1 - piece.x0) * (piece.z1 - piece.z0);
  }
  // 1600 - 480 = 1120 square metres. A gap between the pieces would lower the sum, and an overlap
  // would count ground twice and raise it.
  EXPECT_FLOAT_EQ(area, 40.0f * 40.0f - 16.0f * 30.0f);
}

// The town's roads baked as the scenes bake them: every ride, start and fuel bay is reachable.
class TownRoutesTest : public ::testing::Test {
 protected:
  // Runs before each test's body, so the physics module is in place before any street is built
  // into the scene.
  TownRoutesTest() { engine.EmplaceModule<platform::PhysicsWorld>(); }

  platform::Engine engine;
};

TEST_F(TownRoutesTest, TheWidestTownTheFileAcceptsStillBakes) {
  json wide = CommittedTown();
  // 33 × 44 m of blocks and 34 × 16 m of roads. One more block with its road adds 60 m and passes
  // the limit of 2048 m.
  wide["grid"]["blocksX"] = 33;  // 1996 m across; 34 blocks are refused
  const TownLayout town = TownLayout::Parse(wide.dump(), "town.json");
  const StreetBuilder::Streets streets = StreetBuilder::Build(engine.activeScene(), town);
  streets.navigation->BuildNavMesh();
  // Shows only that the bake gave some mesh; the test below checks that routes connect.
  EXPECT_GT(streets.navigation->polygonCount(), 0);
}

TEST_F(TownRoutesTest, EveryRideIsDrivableOnTheNavigationMesh) {
  std::string error;
  const TownLayout town = *TownLayout::Load(TownLayout::DefaultFile(), error);
  platform::Scene& scene = engine.activeScene();
  const StreetBuilder::Streets streets = StreetBuilder::Build(scene, town);
  // The path queries below name no surface, so the mesh has to be baked before the first of them.
  streets.navigation->BuildNavMesh();
  ASSERT_GT(streets.navigation->polygonCount(), 0);
  // Finding a path is not enough: its status must be Complete as well, so one that stops short of
  // the target counts as unreachable.
  const auto reachable = [](glm::vec3 from, glm::vec3 to) {
    platform::NavMeshPath path;
    return platform::NavMesh::CalculatePath(from, to, platform::NavMesh::AllAreas, path) &&
           path.status == platform::NavMeshPathStatus::Complete;
  };
  // Points into the town's own lists, which stay unchanged and outlive this vector.
  std::vector<const TownLayout::Ride*> rides;
  for (const auto* list :
       {&town.startFiveRides, &town.northSideRides.highFarePickupPoints,
        &town.northSideRides.lowFarePickupPoints, &town.southSideRides.highFarePickupPoints,
        &town.southSideRides.lowFarePickupPoints}) {
    for (const auto& ride : *list) {
      rides.push_back(&ride);
    }
  }
  const glm::vec3 start = town.startPoints.front().position;
  // Two legs a ride: from the first start point to the pickup, then from the pickup to the drop. A
  // failure prints the end of the leg that could not be reached.
  for (const TownLayout::Ride* ride : rides) {
    EXPECT_TRUE(reachable(start, ride->pickup.position))
        << ride->pickup.position.x << ", " << ride->pickup.position.z;
    EXPECT_TRUE(reachable(ride->pickup.position, ride->drop.position))
        << ride->drop.position.x << ", " << ride->drop.position.z;
  }
  for (const auto& station : town.fuelStations) {
    EXPECT_TRUE(reachable(start, station.bay.position));
  }
  // The other start points are tied in through the walk-in bus instead of repeating every ride
  // from each of them.
  for (const auto& point : town.startPoints) {
    EXPECT_TRUE(reachable(point.position, town.walkInBus.position));
  }
  EXPECT_TRUE(reachable(town.respawn.position, start));
}

}  // namespace
}  // namespace busline
