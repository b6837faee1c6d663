// The committed bus file: it loads, in showroom order, with buses that really differ; a broken
// entry says which file, which bus and which field is wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "state/BusCatalog.h"
#include "support/GameFixture.h"

namespace busline {
namespace {

using nlohmann::json;

// Reads the file anew on each call, so a caller may change what it gets without touching the next
// case's copy.
json CommittedBuses() {
  std::ifstream in(BusCatalog::DefaultFile());
  return json::parse(in);
}

// Turns the exception of Parse into its text, with "" for a file that was accepted. Any other kind
// of exception passes through and fails the test. "buses.json" is just the label the messages
// begin with; no file of that name is opened.
std::string ParseError(const std::string& text) {
  try {
    BusCatalog::Parse(text, "buses.json");
  } catch (const BusCatalog::Error& error) {
    return error.what();
  }
  return "";
}

TEST(BusCatalogTest, TheCommittedBusesAreAShortCityBusAStandardOneACoachAndAnArticulatedOne) {
  std::string error;
  const std::optional<BusCatalog> catalog = BusCatalog::Load(BusCatalog::DefaultFile(), error);
  ASSERT_TRUE(catalog) << error;
  // Stops the test on a wrong count, because the lines below index the buses up to 3.
  ASSERT_EQ(catalog->buses.size(), 4u) << "the garage, the upgrades and the sessions share them";
  const auto& buses = catalog->buses;
  EXPECT_EQ(buses[0].name, "CityBus");
  EXPECT_TRUE(buses[0].owned) << "a new player drives bus 0";
  EXPECT_EQ(buses[1].look, BusCatalog::Look::Coach);
  EXPECT_GT(buses[1].body.height, buses[0].body.height);
  EXPECT_EQ(buses[2].look, BusCatalog::Look::Articulated);
  EXPECT_GT(buses[2].body.length, 15.0f);
  EXPECT_EQ(buses[2].axles.size(), 3u);
  EXPECT_LT(buses[3].body.length, 10.0f) << "the shuttle is the short one";
  for (const BusCatalog::Bus& bus : buses) {
    SCOPED_TRACE(bus.name);
    // A colour in the file has three numbers, red, green and blue, so the opaque alpha is not
    // something an entry states.
    EXPECT_EQ(bus.paint.a, 1.0f);
    EXPECT_FALSE(bus.axles.front().drives) << "front axles steer and do not drive";
    EXPECT_FALSE(bus.axles.back().steers);
  }
}

TEST(BusCatalogTest, ABrokenEntryNamesTheFileTheBusAndTheField) {
  // Each row spoils one spot of the committed file and expects the whole message for it. The
  // messages quote figures and names from that file, such as the Coach's speed of 60 as the least
  // allowed maximum, so editing the file can change them. The bus is named at the end, except in
  // rows about a name, the first bus's ownership or the length of the list. The size rows sit just
  // past the limits: 7 axles of 6, 17 buses of 16, 3 of the 4 needed.
  const struct {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* message;
  } cases[] = {
      {"a missing field", [](json& b) { b["buses"][1].erase("mass"); },
       "\"buses[1].mass\" is missing (the bus Coach)"},
      {"a text for a number", [](json& b) { b["buses"][2]["engine"]["maxspeed"] = "fast"; },
       "\"buses[2].engine.maxspeed\" must be a number (the bus Articulated)"},
      {"a mass in tonnes", [](json& b) { b["buses"][0]["mass"] = 10; },
       "\"buses[0].mass\" must be from 1000 to 50000 (the bus CityBus)"},
      {"a look nobody draws", [](json& b) { b["buses"][3]["look"] = "tram"; },
       "\"buses[3].look\" must be one of city, coach, articulated, shuttle (the bus Shuttle)"},
      {"a colour of two numbers",
       [](json& b) {
         // The braces make a JSON array of two numbers, one short of a colour.
         b["buses"][0]["colours"]["body"] = {1, 0};
       },
       "\"buses[0].colours.body\" must be a colour [red, green, blue] (the bus CityBus)"},
      {"a colour in bytes", [](json& b) { b["buses"][0]["colours"]["stripe"][2] = 255; },
       "\"buses[0].colours.stripe[2]\" must be from 0 to 1 (the bus CityBus)"},
      {"an axle behind the body", [](json& b) { b["buses"][1]["axles"][1]["fromFront"] = 13; },
       "\"buses[1].axles[1].fromFront\" must be from 0.5 to 12.5 (the bus Coach)"},
      {"every axle steering", [](json& b) { b["buses"][3]["axles"][1]["steers"] = true; },
       "\"buses[3].axles\" needs an axle that does not steer, for the bus to turn about (the bus "
       "Shuttle)"},
      {"no axle driving", [](json& b) { b["buses"][3]["axles"][1].erase("drives"); },
       "\"buses[3].axles\" needs an axle that drives (the bus Shuttle)"},
      {"a flag as a word", [](json& b) { b["buses"][0]["axles"][0]["steers"] = "yes"; },
       "\"buses[0].axles[0].steers\" must be true or false (the bus CityBus)"},
      {"more steering at speed than standing",
       [](json& b) { b["buses"][1]["engine"]["highSpeedSteerAngle"] = 40; },
       "\"buses[1].engine.highSpeedSteerAngle\" must be from 0 to 34 (the bus Coach)"},
      {"an upgrade maximum below its value",
       [](json& b) { b["buses"][1]["upgrades"]["speed"]["max"] = 50; },
       "\"buses[1].upgrades.speed.max\" must be from 60 to 100 (the bus Coach)"},
      {"an upgrade step of nothing",
       [](json& b) { b["buses"][2]["upgrades"]["roadGrip"]["step"] = 0; },
       "\"buses[2].upgrades.roadGrip.step\" must be a whole number from 1 to 100 (the bus "
       "Articulated)"},
      {"a price with cents", [](json& b) { b["buses"][3]["price"] = 99.5; },
       "\"buses[3].price\" must be a whole number from 0 to 1000000 (the bus Shuttle)"},
      {"no videos to unlock", [](json& b) { b["buses"][3]["videosToUnlock"] = 0; },
       "\"buses[3].videosToUnlock\" must be a whole number from 1 to 100 (the bus Shuttle)"},
      // Figures no bus could have: a force that never moves it or flings it, a camera lost.
      {"an engine of a star", [](json& b) { b["buses"][1]["engine"]["motorForce"] = 3e38; },
       "\"buses[1].engine.motorForce\" must be from 500 to 100000 (the bus Coach)"},
      {"an engine of a feather", [](json& b) { b["buses"][1]["engine"]["motorForce"] = 1e-38; },
       "\"buses[1].engine.motorForce\" must be from 500 to 100000 (the bus Coach)"},
      {"brakes of a wall", [](json& b) { b["buses"][0]["engine"]["brakeForce"] = 1e9; },
       "\"buses[0].engine.brakeForce\" must be from 5 to 2000 (the bus CityBus)"},
      {"a speed of sound", [](json& b) { b["buses"][2]["engine"]["maxspeed"] = 1200; },
       "\"buses[2].engine.maxspeed\" must be from 10 to 200 (the bus Articulated)"},
      {"a camera in the next town",
       [](json& b) { b["buses"][3]["cameraSettings"]["distance"] = 1e6; },
       "\"buses[3].cameraSettings.distance\" must be from 2 to 60 (the bus Shuttle)"},
      {"a camera under the road", [](json& b) { b["buses"][3]["cameraSettings"]["height"] = -5; },
       "\"buses[3].cameraSettings.height\" must be from 0 to 30 (the bus Shuttle)"},
      {"a camera looking up", [](json& b) { b["buses"][0]["cameraSettings"]["angle"] = -3e38; },
       "\"buses[0].cameraSettings.angle\" must be from -10 to 60 (the bus CityBus)"},
      {"a nameless bus", [](json& b) { b["buses"][2]["name"] = ""; },
       "\"buses[2].name\" must be a text"},
      {"two buses of one name", [](json& b) { b["buses"][3]["name"] = "Coach"; },
       "\"buses[3].name\" is the name of buses[1] already; it is the key the garage stores the "
       "bus's ownership under"},
      {"a first bus for sale", [](json& b) { b["buses"][0]["owned"] = false; },
       "\"buses[0].owned\" must be true: a new player drives the first bus"},
      {"a centipede",
       [](json& b) { b["buses"][0]["axles"] = std::vector<json>(7, b["buses"][0]["axles"][1]); },
       "\"buses[0].axles\" may have at most 6 entries, has 7 (the bus CityBus)"},
      {"three buses", [](json& b) { b["buses"].erase(3); },
       "\"buses\" needs at least 4 entries, has 3"},
      {"a fleet", [](json& b) { b["buses"] = std::vector<json>(17, b["buses"][0]); },
       "\"buses\" may have at most 16 entries, has 17"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    json buses = CommittedBuses();
    c.breakIt(buses);
    // The whole text is compared, so a message that names the right field but gives a wrong range
    // or bus fails as well.
    EXPECT_EQ(ParseError(buses.dump()), std::string("buses.json: ") + c.message);
  }
  // The file unspoiled, written out and parsed the same way, must pass. This shows that the
  // refusals above come from the changes and not from the round trip.
  EXPECT_EQ(ParseError(CommittedBuses().dump()), "");
  // The text is 11 bytes long and ends inside the list, so the error is placed at byte 12, just
  // past the end.
  EXPECT_EQ(ParseError("{\"buses\": ["), "buses.json: is not valid JSON (at byte 12)");
}

// Whether the player owns a bus is stored under its name, beside the game's own keys: a bus named
// "Money" would have overwritten the coins, and one named after a counter a purchase record.
TEST(BusCatalogTest, ABusNameIsAPlainWordThatMeetsNoStoredKey) {
  // Names go through two checks: plain letters and digits, at most 32 bytes, and then no clash
  // with a stored key. A counter key also clashes when digits follow it, so "SpeedCounter3" is
  // refused for "SpeedCounter". The start of a key is no clash, so "Speed" is accepted, and
  // neither is another case, so "money" is too. Length is counted in bytes, and the rows of 33 and
  // 32 stand on either side of the limit.
  const struct {
    std::string name;
    std::string message;  // "" when the name is taken
  } cases[] = {
      {"Money", R"(is "Money", which meets the stored key "Money")"},
      {"FirstTime", R"(is "FirstTime", which meets the stored key "FirstTime")"},
      {"AdmobSettings", R"(is "AdmobSettings", which meets the stored key "AdmobSettings")"},
      {"SpeedCounter", R"(is "SpeedCounter", which meets the stored key "SpeedCounter")"},
      {"SpeedCounter3", R"(is "SpeedCounter3", which meets the stored key "SpeedCounter")"},
      {"UnlockVideoCounter12",
       R"(is "UnlockVideoCounter12", which meets the stored key "UnlockVideoCounter")"},
      {"CM_Levels", R"(must be a name of letters and digits, not "CM_Levels")"},
      {"City Bus", R"(must be a name of letters and digits, not "City Bus")"},
      {"Bus\n", R"(must be a name of letters and digits, not "Bus\x0a")"},
      {"Autob\xc3\xbas", R"(must be a name of letters and digits, not "Autob\xc3\xbas")"},
      {std::string(33, 'B'), "must be a text of at most 32 bytes, has 33"},
      {std::string(32, 'B'), ""},
      {"money", ""},  // the store tells keys apart by case
      {"Speed", ""},
      {"Bus2", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    json buses = CommittedBuses();
    // The name under test replaces that of the third bus, and the other three keep theirs, so no
    // row runs into the rule against two buses of one name.
    buses["buses"][2]["name"] = c.name;
    const std::string refusal = ParseError(buses.dump());
    // Accepted names need a branch of their own: the search below looks for a message, while here
    // there must be none at all.
    if (c.message.empty()) {
      EXPECT_EQ(refusal, "");
    } else {
      // Searches instead of comparing, so the refusal may go on after the expected text. The raw
      // literals in the table hold backslashes as characters: a line break in a name must be
      // reported as the four characters \x0a.
      EXPECT_NE(refusal.find("buses.json: \"buses[2].name\" " + c.message), std::string::npos)
          << refusal;
    }
  }
}

TEST(BusCatalogTest, AnUnreadableFileIsLoggedAndGivesNoBuses) {
  testsupport::TempFolder folder;
  std::string error;
  // Load reports failure through an empty result and the error text, where Parse throws. The
  // folder is new and the file was not created in it, so the message must give the full path and
  // the reason.
  EXPECT_FALSE(BusCatalog::Load(folder.path() / "none.json", error));
  EXPECT_EQ(error,
            (folder.path() / "none.json").string() + ": cannot be read: there is no such file");
}

}  // namespace
}  // namespace busline
