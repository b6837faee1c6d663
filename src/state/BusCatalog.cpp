#include "state/BusCatalog.h"

#include <algorithm>
#include <array>
#include <utility>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/storage/AssetPaths.h"
#include "platform/storage/Excerpt.h"
#include "state/PlayerPrefsHandler.h"

namespace busline {

namespace {

using platform::JsonReader;

// The session's vehicle change draws from buses 0 to 3; every bus is a vehicle in each driving
// scene, costing every frame.
constexpr std::size_t kMinBuses = 4;
constexpr std::size_t kMaxBuses = 16;
// Every axle is a pair of wheels the vehicle kit casts rays for each step; the longest bus has 3.
constexpr std::size_t kMaxAxles = 6;
// A bus file holds a few kilobytes of figures; nothing in it nests deeper than 4.
constexpr JsonReader::Limits kFileLimits{1 << 20, 8};
constexpr std::size_t kMaxTextBytes = 200;
constexpr std::size_t kMaxNameBytes = 32;
constexpr float kWheelRadius = 0.5f;  // the vehicle kit's: an axle needs that much body around it
constexpr int kMostCoins = 1000000;
constexpr int kMostVideos = 100;
constexpr float kScale = 100.0f;  // the upgrade bars' full scale
// What a road bus is, from a minibus to a double articulated one: a figure past these is a typo
// the vehicle kit would still run, into a bus that never moves or a camera under the road.
constexpr JsonReader::Range kColour{0.0f, 1.0f};
constexpr JsonReader::Range kLength{4.0f, 25.0f};          // m
constexpr JsonReader::Range kWidth{1.5f, 3.0f};            // m
constexpr JsonReader::Range kHeight{1.5f, 5.0f};           // m
constexpr JsonReader::Range kMass{1000.0f, 50000.0f};      // kg
constexpr JsonReader::Range kMotorForce{500.0f, 1e5f};     // N per driven wheel
constexpr JsonReader::Range kBrakeForce{5.0f, 2000.0f};    // per wheel per physics step
constexpr JsonReader::Range kMaxSpeed{10.0f, 200.0f};      // km/h
constexpr JsonReader::Range kSteerAngle{1.0f, 60.0f};      // degrees
constexpr JsonReader::Range kCameraDistance{2.0f, 60.0f};  // m behind the bus
constexpr JsonReader::Range kCameraHeight{0.0f, 30.0f};    // m above its floor
constexpr JsonReader::Range kCameraAngle{-10.0f, 60.0f};   // degrees of pitch, down positive

constexpr std::array<std::pair<std::string_view, BusCatalog::Look>, 4> kLooks{{
    {"city", BusCatalog::Look::City},
    {"coach", BusCatalog::Look::Coach},
    {"articulated", BusCatalog::Look::Articulated},
    {"shuttle", BusCatalog::Look::Shuttle},
}};

// Matches the whole name exactly, so "City" is refused. `Fail` throws, which is why no return
// follows the loop.
BusCatalog::Look ReadLook(const JsonReader& node) {
  const std::string name = node.Text(kMaxTextBytes);
  for (const auto& [kind, look] : kLooks) {
    if (kind == name) {
      return look;
    }
  }
  node.Fail("must be one of city, coach, articulated, shuttle");
}

glm::vec4 ReadColour(const JsonReader& node) {
  const auto items = node.Items();
  if (items.size() != 3) {
    node.Fail("must be a colour [red, green, blue]");
  }
  return {items[0].Within(kColour), items[1].Within(kColour), items[2].Within(kColour), 1.0f};
}

BusCatalog::Body ReadBody(const JsonReader& node) {
  return {node["length"].Within(kLength), node["width"].Within(kWidth),
          node["height"].Within(kHeight)};
}

bool OptionalFlag(const JsonReader& node, std::string_view key) {
  // A missing key means false, so an axle needs to list only what it does; a key that is present
  // still has to read as a flag.
  return node.Has(key) && node[key].Flag();
}

std::vector<BusCatalog::Axle> ReadAxles(const JsonReader& node, const BusCatalog::Body& body) {
  std::vector<BusCatalog::Axle> axles;
  for (const JsonReader& item : node.Items(2, kMaxAxles)) {
    axles.push_back({item["fromFront"].Within({kWheelRadius, body.length - kWheelRadius}),
                     OptionalFlag(item, "steers"), OptionalFlag(item, "drives")});
  }
  const auto any = [&](auto holds) { return std::any_of(axles.begin(), axles.end(), holds); };
  if (!any([](const BusCatalog::Axle& axle) { return axle.steers; })) {
    node.Fail("needs an axle that steers");
  }
  if (!any([](const BusCatalog::Axle& axle) { return !axle.steers; })) {
    node.Fail("needs an axle that does not steer, for the bus to turn about");
  }
  if (!any([](const BusCatalog::Axle& axle) { return axle.drives; })) {
    node.Fail("needs an axle that drives");
  }
  return axles;
}

BusCatalog::Engine ReadEngine(const JsonReader& node) {
  BusCatalog::Engine engine{
      node["motorForce"].Within(kMotorForce), node["brakeForce"].Within(kBrakeForce),
      node["maxspeed"].Within(kMaxSpeed), node["maxSteerAngle"].Within(kSteerAngle), 0.0f};
  engine.highSpeedSteerAngle = node["highSpeedSteerAngle"].Within({0.0f, engine.maxSteerAngle});
  return engine;
}

BusCatalog::Camera ReadCamera(const JsonReader& node) {
  return {node["distance"].Within(kCameraDistance), node["height"].Within(kCameraHeight),
          node["angle"].Within(kCameraAngle)};
}

BusCatalog::Specification ReadSpecification(const JsonReader& node) {
  BusCatalog::Specification specification;
  specification.value = node["value"].Within({0.0f, kScale});
  specification.max = node["max"].Within({specification.value, kScale});
  specification.step = node["step"].WholeNumber(1, static_cast<int>(kScale));
  return specification;
}

BusCatalog::Upgrades ReadUpgrades(const JsonReader& node) {
  return {ReadSpecification(node["speed"]), ReadSpecification(node["handling"]),
          ReadSpecification(node["brakes"]), ReadSpecification(node["roadGrip"]),
          node["durability"].Within({0.0f, kScale})};
}

// The garage stores whether the player owns a bus under the bus's name, beside the game's own
// keys: a name is a plain word, and never one the store holds anything else under.
std::string ReadName(const JsonReader& node) {
  std::string name = node.Text(kMaxNameBytes);
  const bool plainWord = std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
  if (!plainWord) {
    node.Fail(
        fmt::format("must be a name of letters and digits, not {}", platform::Excerpt::Of(name)));
  }
  if (const std::optional<std::string_view> key = PlayerPrefsHandler::KeyMetBy(name)) {
    node.Fail(fmt::format(
        "is {}, which meets the stored key \"{}\": the garage stores the bus's ownership under its "
        "name",
        platform::Excerpt::Of(name), *key));
  }
  return name;
}

BusCatalog::Bus ReadBus(const JsonReader& node) {
  BusCatalog::Bus bus;
  bus.name = ReadName(node["name"]);
  bus.look = ReadLook(node["look"]);
  const JsonReader colours = node["colours"];
  bus.paint = ReadColour(colours["body"]);
  bus.stripe = ReadColour(colours["stripe"]);
  bus.body = ReadBody(node["body"]);
  bus.mass = node["mass"].Within(kMass);
  bus.axles = ReadAxles(node["axles"], bus.body);
  bus.engine = ReadEngine(node["engine"]);
  bus.camera = ReadCamera(node["cameraSettings"]);
  bus.price = node["price"].WholeNumber(0, kMostCoins);
  bus.owned = node["owned"].Flag();
  bus.videosToUnlock = node["videosToUnlock"].WholeNumber(1, kMostVideos);
  bus.upgrades = ReadUpgrades(node["upgrades"]);
  return bus;
}

// A wrong field of a named bus also names the bus, which the designer knows it by.
BusCatalog::Bus ReadNamedBus(const JsonReader& node) {
  const std::string name = ReadName(node["name"]);
  try {
    return ReadBus(node);
  } catch (const BusCatalog::Error& wrong) {
    throw BusCatalog::Error(fmt::format("{} (the bus {})", wrong.what(), name));
  }
}

}  // namespace

std::filesystem::path BusCatalog::DefaultFile() {
  return platform::AssetPaths::Resolve("buses.json");
}

BusCatalog BusCatalog::Parse(std::string_view text, std::string_view source) {
  return Read(JsonReader::Parse(text, kFileLimits, source), source);
}

BusCatalog BusCatalog::Read(const nlohmann::json& document, std::string_view source) {
  const JsonReader root(document, source);
  BusCatalog catalog;
  const auto items = root["buses"].Items(kMinBuses, kMaxBuses);
  for (const JsonReader& item : items) {
    BusCatalog::Bus bus = ReadNamedBus(item);
    // Compares the bus with those accepted before it, so the later of two is blamed: with one name
    // at indexes 0 and 2, the fault is reported on the third bus and points to buses[0]. Names
    // that differ only in case count as different.
    const auto same = [&](const Bus& other) { return other.name == bus.name; };
    if (const auto earlier = std::find_if(catalog.buses.begin(), catalog.buses.end(), same);
        earlier != catalog.buses.end()) {
      item["name"].Fail(
          fmt::format("is the name of buses[{}] already; it is the key the "
                      "garage stores the bus's ownership under",
                      earlier - catalog.buses.begin()));
    }
    catalog.buses.push_back(std::move(bus));
  }
  // `Items` has already demanded at least four buses, so both lists have a front. Failing through
  // the reader lets the message name the field.
  if (!catalog.buses.front().owned) {
    items.front()["owned"].Fail("must be true: a new player drives the first bus");
  }
  return catalog;
}

// `error` is written only on failure, so a caller has to go by the returned optional and not by
// the text.
std::optional<BusCatalog> BusCatalog::Load(const std::filesystem::path& file, std::string& error) {
  try {
    if (const std::optional<nlohmann::json> document = JsonReader::ReadFile(file, kFileLimits)) {
      return Read(*document, file.string());
    }
    error = fmt::format("{}: cannot be read: there is no such file", file.string());
  } catch (const Error& broken) {
    error = broken.what();
  }
  spdlog::error("the bus catalogue is unusable: {}", error);
  return std::nullopt;
}

}  // namespace busline
