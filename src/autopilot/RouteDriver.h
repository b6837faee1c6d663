// Drives a bus along a route with the pedals and the wheel, as a driver would: pure pursuit of a
// point ahead on a line that rounds the corners, slowing for turns and for the end of the route,
// and backing up to turn round where the route leads back or something stands in the way.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "autopilot/PickupAvoidance.h"

namespace platform {
class CarController;
class DrivingControls;
class Transform;
}  // namespace platform

namespace busline {

class DrivingLine;

class RouteDriver {
 public:
  // Something of the town's traffic that the bus must not run into: a car or a walker.
  struct Obstacle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float halfWidth = 0.0f;   // across the bus's way
    float halfLength = 0.0f;  // along it
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    bool waiting = false;  // standing still for something in its own way
    bool person = false;   // a walker, who minds the bus himself
  };

  // Pickups the bus keeps off, whatever it does for traffic: its line bends round them.
  std::vector<PickupAvoidance::Pickup> keepOff;
  // On a road the bus keeps to the right of the navigation mesh's way; across a yard the planned
  // way already keeps its distance from what stands there, and is driven as it is.
  bool keepRight = true;

  // One physics step of driving `car` through `pedals` along `route` (world points from near
  // the bus to the goal), at up to `cruiseKmh` on the straight, slowing for the `traffic` that
  // is or will be in the way; an empty route stops the bus.
  void Drive(const platform::CarController& car, platform::DrivingControls& pedals,
             const std::vector<glm::vec3>& route, float cruiseKmh,
             const std::vector<Obstacle>& traffic = {});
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
  // What the traffic in the bus's way allows.
  struct Clearance {
    float kmh = 0.0f;   // the speed at which the bus can still stop short of it, or follow it
    float room = 0.0f;  // metres of free road ahead of the nose
    // The nearest is a car standing still that does not go the bus's way: one that waits for
    // the bus, most likely, as the bus came at it on its side of the road.
    bool byOncoming = false;
    bool byWaitingWalker = false;  // the nearest is a walker who stands still for the bus
  };
  // `passingWaitingCars`: the bus is passing cars that wait for it, and they are not in its way.
  static Clearance TrafficAhead(const platform::CarController& car, const DrivingLine& line,
                                float along, const std::vector<Obstacle>& traffic, float steering,
                                bool passingWaitingCars);
  // `steering`: the wheel, -1 (left) to 1 (right).
  static bool InFrontOfTheNose(const platform::Transform& bus, float nose, float halfWidth,
                               float kmh, float steering, const Obstacle& walker);
  // Held up long enough by a car or a walker that waits for the bus: the bus then passes the
  // car on the right, or backs off from the walker.
  bool HeldTooLong(float kmh, float room, bool byWaiting, float now);
  // No car or walker close behind the bus, so that it may back up.
  static bool ClearBehind(const platform::CarController& car, const std::vector<Obstacle>& traffic);
  // `route` moved a lane to the right of its way, as far as the road goes.
  const std::vector<glm::vec3>& Passing(const std::vector<glm::vec3>& route);
  // `route` on the right-hand side of the road: a shortest path hugs whichever kerb is nearer
  // the next turn, into the lane of the oncoming traffic half the time. Its inner corners move
  // right as far as the navigation mesh leaves room for a lane beyond them; worked out once per
  // route.
  const std::vector<glm::vec3>& KeptRight(const std::vector<glm::vec3>& route);
  static float RoomToTheRight(glm::vec3 corner, glm::vec2 right);
  static void SetPedals(platform::DrivingControls& pedals, float wantedKmh, float kmh);
  static void HoldForTraffic(platform::DrivingControls& pedals, float kmh);
  static void StopBacking(const platform::CarController& car, platform::DrivingControls& pedals);

  Gear gear = Gear::Forward;
  float reverseSteering = 0.0f;
  float gearSince = 0.0f;
  bool backingOffWall = false;  // reversing for a while, away from what stopped the bus
  float lastReverseEnd = -100.0f;
  float heldSince = -1.0f;  // since when the bus stands for a car that waits for it, or -1
  float passUntil = -1.0f;  // game time until which the bus keeps right of its route
  std::vector<glm::vec3> keptRightFrom;  // the route KeptRight last worked on
  std::vector<glm::vec3> keptRight;
  std::vector<glm::vec3> passingFrom;  // the route Passing last worked on
  std::vector<glm::vec3> passing;
  std::vector<glm::vec3> bent;
  struct {
    glm::vec3 position{0.0f};
    float since = 0.0f;
  } stuckAnchor;  // where the bus last was while it tried to go
};

}  // namespace busline
