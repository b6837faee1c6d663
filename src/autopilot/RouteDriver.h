// Drives a bus along a route with the pedals and the wheel, as a driver would: pure pursuit of a
// point ahead on a line that rounds the corners, slowing for turns and for the end of the route,
// and backing up to turn round where the route leads back or something stands in the way.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace platform {
class CarController;
class DrivingControls;
class Transform;
}  // namespace platform

namespace busline {

class DrivingLine;

class RouteDriver {
 public:
  // One physics step of driving `car` through `pedals` along `route` (world points from near
  // the bus to the goal), at up to `cruiseKmh` on the straight; an empty route stops the bus.
  void Drive(const platform::CarController& car, platform::DrivingControls& pedals,
             const std::vector<glm::vec3>& route, float cruiseKmh);
  // Lets go of the pedals and forgets any turning round under way.
  void Release(platform::DrivingControls& pedals);

 private:
  enum class Gear { Forward, Reverse };
  // Where the wheel aims, seen from the rear axle.
  struct Aim {
    float angle = 0.0f;     // radians, positive to the right
    float distance = 0.0f;  // metres
    bool atEnd = false;     // the end of the route itself
  };

  // The wheel (-1 .. 1) that steers the bus onto the line, and where it aims.
  static float PursuitSteering(const platform::CarController& car, const DrivingLine& line,
                               float along, Aim& aim);
  // `offLine`: how far the bus is from the nearest point of the line.
  static float TargetSpeed(float cruise, const DrivingLine& line, float along, float offLine,
                           float steering);
  // `speedShort`: how much slower than wanted the bus goes, in km/h.
  void ChooseGear(const platform::CarController& car, const Aim& aim, float speedShort);
  bool Stuck(const platform::CarController& car, float speedShort, float now);
  static bool Blocked(const platform::Transform& bus, bool ahead);
  static void SetPedals(platform::DrivingControls& pedals, float wantedKmh, float kmh);

  Gear gear = Gear::Forward;
  float reverseSteering = 0.0f;
  float gearSince = 0.0f;
  bool backingOffWall = false;  // reversing for a while, away from what stopped the bus
  float lastReverseEnd = -100.0f;
  struct {
    glm::vec3 position{0.0f};
    float since = 0.0f;
  } stuckAnchor;  // where the bus last was while it tried to go
};

}  // namespace busline
