// Every bus of the game as a designer describes it in assets/buses.json, in showroom order: the
// index of a bus here is its number in the garage, the upgrade records, the chosen bus of a
// session and the bus lists of the driving and parking scenes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/storage/JsonReader.h"

namespace busline {

class BusCatalog {
 public:
  using Error = platform::JsonReader::Error;

  // The shapes the town's art knows how to draw.
  enum class Look { City, Coach, Articulated, Shuttle };

  // The shell from the floor up, in metres: also the bus's hull.
  struct Body {
    float length = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
  };

  // A pair of wheels, placed from the front of the body; the track follows from its width.
  struct Axle {
    float fromFront = 0.0f;
    bool steers = false;
    bool drives = false;
  };

  // What the vehicle kit needs beyond the body and the axles.
  struct Engine {
    float motorForce = 0.0f;           // newtons per driven wheel at full throttle
    float brakeForce = 0.0f;           // impulse per wheel per physics step at full brake
    float maxspeed = 0.0f;             // km/h
    float maxSteerAngle = 0.0f;        // degrees, standing
    float highSpeedSteerAngle = 0.0f;  // degrees, at maxspeed
  };

  // The vehicle camera's third-person values for this bus.
  struct Camera {
    float distance = 0.0f;
    float height = 0.0f;
    float angle = 0.0f;
  };

  // One specification of the garage's upgrade panel, on its bars' 0 to 100 scale.
  struct Specification {
    float value = 0.0f;  // before any step is bought
    float max = 0.0f;
    int step = 0;  // what one bought step adds
  };

  struct Upgrades {
    Specification speed;
    Specification handling;
    Specification brakes;
    Specification roadGrip;
    float durability = 0.0f;  // shown, never upgraded
  };

  struct Bus {
    std::string name;  // also the stored key of whether the player owns it
    Look look = Look::City;
    glm::vec4 paint{1.0f};
    glm::vec4 stripe{1.0f};
    Body body;
    float mass = 0.0f;  // kg
    std::vector<Axle> axles;
    Engine engine;
    Camera camera;
    int price = 0;       // coins
    bool owned = false;  // before the player has bought anything
    int videosToUnlock = 0;
    Upgrades upgrades;
  };

  std::vector<Bus> buses;

  static std::filesystem::path DefaultFile();
  // The catalogue in `json`, checked field by field; throws Error naming `source`, the bus
  // and the field.
  static BusCatalog Parse(std::string_view json, std::string_view source);
  // The catalogue in `file`; a missing or broken file is logged, gives nothing and says what
  // is wrong in `error`.
  static std::optional<BusCatalog> Load(const std::filesystem::path& file, std::string& error);

 private:
  static BusCatalog Read(const nlohmann::json& document, std::string_view source);
};

}  // namespace busline
