#include "autopilot/RouteDriver.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "autopilot/DrivingLine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DrivingControls.h"

namespace busline {

namespace {

constexpr float kKmhPerMetrePerSecond = 3.6f;

// Driving: how far the line rounds a corner, how far ahead the wheel aims, and the speeds.
constexpr float kCornerOffset = 4.5f;
constexpr float kMinLookahead = 7.0f;
constexpr float kMaxLookahead = 18.0f;
constexpr float kLookaheadPerKmh = 0.25f;
constexpr float kArrivalKmh = 12.0f;         // entering a bay
constexpr float kSharpTurnKmh = 12.0f;       // a turn of 100 degrees or more
constexpr float kFullLockKmh = 14.0f;        // the wheel at its stop
constexpr float kComfortableBraking = 1.8f;  // m/s², planned, well below the bus's brakes
constexpr float kStopShortOfEnd = 1.5f;      // metres: the end of a route that no bay takes
constexpr float kLookAheadForTurns = 90.0f;

// Turning round: when the route leads back, reverse with the wheel the other way.
constexpr float kRouteBehindDegrees = 100.0f;
constexpr float kRouteAheadAgainDegrees = 45.0f;
constexpr float kTurnRoundBelowKmh = 10.0f;
constexpr float kMaxReverseSeconds = 5.0f;
constexpr float kReverseCooldown = 3.0f;
constexpr float kReversePedal = 0.6f;
constexpr float kRoomToTurn = 1.3f;  // backed away until the end is this far outside the circle
constexpr float kStuckSeconds = 2.5f;
constexpr float kStuckDistance = 1.5f;
constexpr float kStuckShortOfSpeed = 3.0f;
constexpr float kWallBackOffSeconds = 2.0f;
constexpr float kObstacleRange = 3.0f;
constexpr float kObstacleHeight = 1.2f;

glm::vec2 Flat(glm::vec3 v) {
  return {v.x, v.z};
}

// The speed from which the bus can still slow to `kmh` within `metres`.
float ApproachKmh(float kmh, float metres) {
  const float ms = kmh / kKmhPerMetrePerSecond;
  return std::sqrt(ms * ms + 2.0f * kComfortableBraking * std::max(metres, 0.0f)) *
         kKmhPerMetrePerSecond;
}

float CornerKmh(float degrees, float cruise) {
  constexpr float kGentle = 20.0f;
  constexpr float kSharp = 100.0f;
  const float sharpness = std::clamp((degrees - kGentle) / (kSharp - kGentle), 0.0f, 1.0f);
  return cruise + (kSharpTurnKmh - cruise) * sharpness;
}

// The axles of the bus along its length: the steering wheels' and the others'.
struct Axles {
  float front = 0.0f;
  float rear = 0.0f;
  float wheelbase() const { return std::max(front - rear, 1.0f); }
};

Axles AxlesOf(const platform::CarController& car) {
  Axles axles;
  int front = 0;
  int rear = 0;
  for (const platform::CarController::Wheel& wheel : car.wheels) {
    (wheel.steers ? axles.front : axles.rear) += wheel.position.z;
    ++(wheel.steers ? front : rear);
  }
  axles.front /= static_cast<float>(std::max(front, 1));
  axles.rear /= static_cast<float>(std::max(rear, 1));
  return axles;
}

}  // namespace

void RouteDriver::Drive(const platform::CarController& car, platform::DrivingControls& pedals,
                        const std::vector<glm::vec3>& route, float cruiseKmh) {
  const float kmh = car.speed();
  const DrivingLine line(route, kCornerOffset);
  if (line.empty()) {
    pedals.SetSteering(0.0f);
    SetPedals(pedals, 0.0f, kmh);
    return;
  }
  const glm::vec2 position = Flat(car.transform().position());
  const float along = line.Project(position);
  Aim aim;
  const float steering = PursuitSteering(car, line, along, aim);
  const float offLine = glm::distance(position, line.PointAt(along));
  const float wanted =
      TargetSpeed(std::min(cruiseKmh, car.maxspeed), line, along, offLine, steering);
  ChooseGear(car, aim, wanted - kmh);
  if (gear == Gear::Reverse) {
    pedals.SetSteering(reverseSteering);
    pedals.SetThrottle(0.0f);
    pedals.SetBrake(kReversePedal);
    return;
  }
  pedals.SetSteering(steering);
  SetPedals(pedals, wanted, kmh);
}

void RouteDriver::Release(platform::DrivingControls& pedals) {
  pedals.Release();
  gear = Gear::Forward;
}

float RouteDriver::PursuitSteering(const platform::CarController& car, const DrivingLine& line,
                                   float along, Aim& aim) {
  const platform::Transform& bus = car.transform();
  const float kmh = car.speed();
  const Axles axles = AxlesOf(car);
  const float lookahead =
      std::clamp(kMinLookahead + kLookaheadPerKmh * kmh, kMinLookahead, kMaxLookahead);
  aim.atEnd = along + lookahead >= line.length();
  const glm::vec2 aimPoint = line.PointAt(along + lookahead);
  const glm::vec2 rear = Flat(bus.TransformPoint({0.0f, 0.0f, axles.rear}));
  const glm::vec2 toAim = aimPoint - rear;
  const float reach = std::max(glm::length(toAim), 1.0f);
  aim.distance = reach;
  aim.angle = std::atan2(glm::dot(toAim, Flat(bus.right())), glm::dot(toAim, Flat(bus.forward())));
  // Pure pursuit: the wheel angle whose arc from the rear axle passes through the aim point.
  const float wheel = std::atan(2.0f * axles.wheelbase() * std::sin(aim.angle) / reach);
  return std::clamp(glm::degrees(wheel) / car.SteerLimit(kmh), -1.0f, 1.0f);
}

float RouteDriver::TargetSpeed(float cruise, const DrivingLine& line, float along, float offLine,
                               float steering) {
  float wanted = cruise;
  for (const DrivingLine::Turn& turn : line.Turns()) {
    const float ahead = turn.at - along;
    if (ahead > kLookAheadForTurns) {
      break;
    }
    if (ahead > -kMinLookahead) {
      wanted = std::min(wanted, ApproachKmh(CornerKmh(turn.degrees, cruise), ahead));
    }
  }
  const float toEnd = line.length() - along + offLine;
  if (toEnd < kStopShortOfEnd) {
    return 0.0f;
  }
  wanted = std::min(wanted, ApproachKmh(kArrivalKmh, toEnd - kStopShortOfEnd));
  return std::min(wanted, cruise + (kFullLockKmh - cruise) * std::abs(steering));
}

void RouteDriver::ChooseGear(const platform::CarController& car, const Aim& aim, float speedShort) {
  const float now = platform::Time::time();
  const float kmh = car.speed();
  const float offRoute = std::abs(glm::degrees(aim.angle));
  // The end of the route inside the bus's tightest circle cannot be reached going forward.
  const float tightest = AxlesOf(car).wheelbase() / std::tan(glm::radians(car.maxSteerAngle));
  const float needed = aim.distance / (2.0f * std::max(std::abs(std::sin(aim.angle)), 1e-3f));
  const bool endTooClose = aim.atEnd && needed < tightest;
  if (gear == Gear::Reverse) {
    const bool turnedRound = !backingOffWall && (offRoute < kRouteAheadAgainDegrees ||
                                                 (endTooClose && needed > kRoomToTurn * tightest));
    const bool backedOff = backingOffWall && now - gearSince > kWallBackOffSeconds;
    if (turnedRound || backedOff || now - gearSince > kMaxReverseSeconds ||
        (car.direction() < 0 && Blocked(car.transform(), false))) {
      gear = Gear::Forward;
      lastReverseEnd = now;
      stuckAnchor = {car.transform().position(), now};
    }
    return;
  }
  const bool turnedAway = kmh < kTurnRoundBelowKmh && now - lastReverseEnd > kReverseCooldown &&
                          (offRoute > kRouteBehindDegrees || endTooClose);
  const bool wallAhead = kmh < kTurnRoundBelowKmh && Blocked(car.transform(), true);
  if (turnedAway || wallAhead || Stuck(car, speedShort, now)) {
    gear = Gear::Reverse;
    gearSince = now;
    backingOffWall = !turnedAway;
    // Backing up with the wheel the other way swings the nose round toward the route; an end
    // too close alongside is backed away from straight.
    const bool alongside = endTooClose && offRoute <= kRouteBehindDegrees;
    reverseSteering = alongside ? 0.0f : (aim.angle > 0.0f ? -1.0f : 1.0f);
  }
}

// Wanting to go but getting nowhere for a while: something unseen holds the bus.
bool RouteDriver::Stuck(const platform::CarController& car, float speedShort, float now) {
  const glm::vec3 position = car.transform().position();
  if (speedShort < kStuckShortOfSpeed ||
      glm::distance(position, stuckAnchor.position) > kStuckDistance) {
    stuckAnchor = {position, now};
    return false;
  }
  return now - stuckAnchor.since > kStuckSeconds;
}

bool RouteDriver::Blocked(const platform::Transform& bus, bool ahead) {
  constexpr float kBeyondTheEnd = 0.3f;
  constexpr float kInsideTheSide = 0.15f;
  const auto* hull = bus.gameObject().GetComponent<platform::BoxCollider>();
  assert(hull && "RouteDriver: the bus needs its hull, a BoxCollider on its root");
  const float end = hull->center.z + (hull->size.z / 2.0f + kBeyondTheEnd) * (ahead ? 1.0f : -1.0f);
  const float halfWidth = hull->size.x / 2.0f - kInsideTheSide;
  const glm::vec3 direction = ahead ? bus.forward() : -bus.forward();
  for (const float side : {-halfWidth, 0.0f, halfWidth}) {
    const glm::vec3 origin = bus.TransformPoint({side, kObstacleHeight, end});
    platform::RaycastHit hit;
    // Only what stands for good counts: people and other bodies move out of the way.
    if (platform::Physics::Raycast(origin, direction, kObstacleRange, &hit) && hit.collider &&
        !hit.collider->attachedRigidbody()) {
      return true;
    }
  }
  return false;
}

void RouteDriver::SetPedals(platform::DrivingControls& pedals, float wantedKmh, float kmh) {
  constexpr float kGasPerKmh = 0.1f;
  constexpr float kHoldGas = 0.25f;
  constexpr float kBrakePerKmh = 0.06f;
  constexpr float kDeadBand = 2.0f;
  const float shortBy = wantedKmh - kmh;
  if (wantedKmh <= 0.0f && kmh < 1.0f) {
    // Standing: a held brake would reverse; with no pedal the bus holds itself.
    pedals.SetThrottle(0.0f);
    pedals.SetBrake(0.0f);
  } else if (shortBy > -kDeadBand) {
    pedals.SetThrottle(std::clamp(kHoldGas + kGasPerKmh * shortBy, 0.0f, 1.0f));
    pedals.SetBrake(0.0f);
  } else {
    pedals.SetThrottle(0.0f);
    pedals.SetBrake(kmh > 1.0f ? std::clamp(-kBrakePerKmh * shortBy, 0.1f, 1.0f) : 0.0f);
  }
}

}  // namespace busline
