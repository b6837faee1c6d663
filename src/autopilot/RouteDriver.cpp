#include "autopilot/RouteDriver.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "autopilot/DrivingLine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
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

// Traffic: how far ahead the bus looks, how long ahead it guesses where walkers and cars go,
// the room it keeps to them, and how hard it brakes for them (firmer than for a turn).
constexpr float kTrafficRange = 45.0f;
constexpr float kTrafficForesight = 5.0f;  // seconds
constexpr float kPassingMargin = 2.0f;     // seconds a crossing walker is given either side
constexpr float kSideClearance = 0.6f;
constexpr float kStopShortOfTraffic = 2.5f;
constexpr float kTrafficBraking = 3.0f;  // m/s²
constexpr float kHeldSeconds = 2.0f;
constexpr float kSlowNearWalkers = 25.0f;  // metres ahead
constexpr float kWalkerBerth = 3.0f;       // metres beyond the way
constexpr float kNearWalkersKmh = 18.0f;
// Keeping right: a bus on the mesh's right edge is at the kerb; its lane is this far to the left
// of that edge, and a route corner moves at most this far.
constexpr float kLaneFromFarSide = 2.0f;
constexpr float kMaxLaneShift = 10.0f;
constexpr float kPassingOffset = 5.0f;  // metres to the right: a lane over
constexpr float kPassingSeconds = 6.0f;
constexpr float kSameWay = 0.5f;
constexpr float kBrakePerKmh = 0.06f;  // of the pedal, for each km/h too fast  // cosine between
                                       // headings under which a car comes the other way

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
                        const std::vector<glm::vec3>& route, float cruiseKmh,
                        const std::vector<Obstacle>& traffic) {
  const float kmh = car.speed();
  const float now = platform::Time::time();
  const std::vector<glm::vec3>& onTheRight = KeptRight(route);
  const std::vector<glm::vec3>& way = now < passUntil ? Passing(onTheRight) : onTheRight;
  if (!keepOff.empty()) {
    bent = PickupAvoidance::Around(way, keepOff);
  }
  const DrivingLine line(keepOff.empty() ? way : bent, kCornerOffset);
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
  const Clearance clear = TrafficAhead(car, line, along, traffic, steering, now < passUntil);
  const float forTraffic = clear.kmh;
  const float wanted = std::min(
      TargetSpeed(std::min(cruiseKmh, car.maxspeed), line, along, offLine, steering), forTraffic);
  if (HeldTooLong(kmh, clear.room, clear.byOncoming || clear.byWaitingWalker, now)) {
    if (clear.byOncoming) {
      passUntil = now + kPassingSeconds;
    } else if (ClearBehind(car, traffic)) {
      // A walker who waits for the bus in front of it goes once the bus backs off a little.
      gear = Gear::Reverse;
      gearSince = now;
      backingOffWall = true;
      reverseSteering = 0.0f;
    }
  }
  // Standing for traffic is not being stuck: the wanted speed is nil, not short.
  ChooseGear(car, aim, forTraffic <= 0.0f ? 0.0f : wanted - kmh);
  if (gear == Gear::Reverse && !ClearBehind(car, traffic)) {
    pedals.SetSteering(reverseSteering);
    StopBacking(car, pedals);
    return;
  }
  if (gear == Gear::Reverse) {
    pedals.SetSteering(reverseSteering);
    pedals.SetThrottle(0.0f);
    pedals.SetBrake(kReversePedal);
    return;
  }
  pedals.SetSteering(steering);
  if (forTraffic <= 0.0f) {
    HoldForTraffic(pedals, kmh);
    return;
  }
  SetPedals(pedals, wanted, kmh);
}

// Backing up, the brake pedal drives the bus on backwards: the throttle is what stops it.
void RouteDriver::StopBacking(const platform::CarController& car,
                              platform::DrivingControls& pedals) {
  const float kmh = car.speed();
  pedals.SetBrake(0.0f);
  pedals.SetThrottle(car.direction() < 0 && kmh > 0.5f ? std::clamp(kBrakePerKmh * kmh, 0.3f, 1.0f)
                                                       : 0.0f);
}

// Stopping for a car or a walker, the bus never creeps on as it may to roll into a bay.
void RouteDriver::HoldForTraffic(platform::DrivingControls& pedals, float kmh) {
  pedals.SetThrottle(0.0f);
  // Standing, a held brake would reverse; with no pedal the bus holds itself.
  pedals.SetBrake(kmh > 1.0f ? std::clamp(kBrakePerKmh * kmh, 0.3f, 1.0f) : 0.0f);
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

RouteDriver::Clearance RouteDriver::TrafficAhead(const platform::CarController& car,
                                                 const DrivingLine& line, float along,
                                                 const std::vector<Obstacle>& traffic,
                                                 float steering, bool passingWaitingCars) {
  const platform::Transform& bus = car.transform();
  const auto* hull = bus.gameObject().GetComponent<platform::BoxCollider>();
  assert(hull && "RouteDriver: the bus needs its hull, a BoxCollider on its root");
  const float nose = hull->center.z + hull->size.z / 2.0f;
  const float halfWidth = hull->size.x / 2.0f;
  const glm::vec2 position = Flat(bus.position());
  const float offLine = glm::distance(position, line.PointAt(along));
  const float pace = std::max(car.speed() / kKmhPerMetrePerSecond, 2.0f);
  Clearance clear{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), false,
                  false};
  for (const Obstacle& other : traffic) {
    // A car that waits for the bus, nose to nose with it, is passed by: it is no wall, and it
    // goes on once the bus has left its look-out.
    if (passingWaitingCars && other.waiting && !other.person) {
      continue;
    }
    const glm::vec2 at = Flat(other.position);
    if (glm::distance(at, position) > kTrafficRange + nose) {
      continue;
    }
    const float onLine = line.Project(at);
    const float ahead = onLine - along - nose;
    // Only what stands before the nose is in the way, wherever the line may lead.
    const float beforeNose = bus.InverseTransformPoint(other.position).z - nose;
    if (other.person && InFrontOfTheNose(bus, nose, halfWidth, car.speed(), steering, other)) {
      clear.kmh = 0.0f;
      clear.room = std::min(clear.room, std::max(beforeNose, 0.0f));
      clear.byWaitingWalker = other.waiting;
      continue;
    }
    if (ahead < -other.halfLength || ahead > kTrafficRange || beforeNose < -other.halfLength) {
      continue;
    }
    const glm::vec2 tangent = line.PointAt(onLine + 0.5f) - line.PointAt(onLine - 0.5f);
    if (glm::length(tangent) < 1e-3f) {
      continue;
    }
    const glm::vec2 across{-tangent.y, tangent.x};
    const glm::vec2 side = glm::normalize(across);
    // Where it is across the way now, and where it will be once the bus could be there.
    const float lateral = glm::dot(at - line.PointAt(onLine), side);
    const float until = std::min(std::max(ahead, 0.0f) / pace + kPassingMargin, kTrafficForesight);
    const float lateralThen = lateral + glm::dot(Flat(other.velocity), side) * until;
    // The bus is not always on its line: what is off the line by as much is in its way too.
    const float reach = halfWidth + other.halfWidth + kSideClearance + offLine;
    // Walkers near the way, even out of it, are passed slowly: a bus's corners sweep wider than
    // its line in a turn.
    if (other.person && ahead < kSlowNearWalkers && std::abs(lateral) < reach + kWalkerBerth) {
      clear.kmh = std::min(clear.kmh, kNearWalkersKmh);
    }
    if (std::max(lateral, lateralThen) < -reach || std::min(lateral, lateralThen) > reach) {
      continue;
    }
    const float gap = std::max(ahead - other.halfLength, 0.0f);
    // Going the bus's way it may be followed at its own pace.
    const float awayKmh = std::max(glm::dot(Flat(other.velocity), glm::normalize(tangent)), 0.0f) *
                          kKmhPerMetrePerSecond;
    const float stopKmh = gap <= kStopShortOfTraffic
                              ? 0.0f
                              : std::sqrt(2.0f * kTrafficBraking * (gap - kStopShortOfTraffic)) *
                                    kKmhPerMetrePerSecond;
    clear.kmh = std::min(clear.kmh, stopKmh + awayKmh);
    if (gap < clear.room) {
      clear.room = gap;
      clear.byOncoming = other.waiting && !other.person &&
                         glm::dot(Flat(other.forward), Flat(bus.forward())) < kSameWay;
      clear.byWaitingWalker = other.waiting && other.person;
    }
  }
  return clear;
}

// Whatever the line does, a walker who is or soon will be just before the nose stops the bus:
// in a turn the nose sweeps wider than the line, the more so to the side the wheel turns it.
bool RouteDriver::InFrontOfTheNose(const platform::Transform& bus, float nose, float halfWidth,
                                   float kmh, float steering, const Obstacle& walker) {
  constexpr float kSoon = 1.5f;  // seconds
  constexpr float kBesideTheNose = 1.8f;
  constexpr float kSweepAtFullLock = 2.5f;  // metres more on the side the nose turns to
  const float pace = kmh / kKmhPerMetrePerSecond;
  const float reach = pace * pace / (2.0f * kTrafficBraking) + kStopShortOfTraffic;
  const glm::vec3 now = bus.InverseTransformPoint(walker.position);
  const glm::vec3 then = now + bus.InverseTransformDirection(walker.velocity) * kSoon;
  const float beside = halfWidth + walker.halfWidth + kBesideTheNose;
  const float left = beside + kSweepAtFullLock * std::max(-steering, 0.0f);
  const float right = beside + kSweepAtFullLock * std::max(steering, 0.0f);
  const auto before = [&](glm::vec3 at) {
    return at.z > nose - 0.5f && at.z < nose + reach && at.x > -left && at.x < right;
  };
  return before(now) || before(then) || (before({0.0f, 0.0f, now.z}) && now.x * then.x < 0.0f);
}

bool RouteDriver::HeldTooLong(float kmh, float room, bool byWaiting, float now) {
  constexpr float kStanding = 1.0f;
  if (gear != Gear::Forward || kmh > kStanding || room > kStopShortOfTraffic + 1.0f || !byWaiting) {
    heldSince = -1.0f;
    return false;
  }
  if (heldSince < 0.0f) {
    heldSince = now;
  }
  if (now - heldSince < kHeldSeconds) {
    return false;
  }
  heldSince = -1.0f;
  return true;
}

const std::vector<glm::vec3>& RouteDriver::KeptRight(const std::vector<glm::vec3>& route) {
  if (!keepRight) {
    return route;
  }
  if (route == keptRightFrom) {
    return keptRight;
  }
  keptRightFrom = route;
  keptRight = route;
  // The first point is where the bus stands, the last the bay it makes for: both stay.
  for (std::size_t i = 1; i + 1 < route.size(); ++i) {
    const glm::vec2 way = Flat(route[i + 1] - route[i - 1]);
    if (glm::length(way) < 1e-3f) {
      continue;
    }
    const glm::vec2 right = glm::normalize(glm::vec2(way.y, -way.x));
    const float shift = std::max(RoomToTheRight(route[i], right) - kLaneFromFarSide, 0.0f);
    keptRight[i] += glm::vec3(right.x, 0.0f, right.y) * shift;
  }
  return keptRight;
}

// How far right of `corner` the mesh reaches, probed a metre at a time; the mesh already keeps
// the bus's half width off the kerb.
float RouteDriver::RoomToTheRight(glm::vec3 corner, glm::vec2 right) {
  constexpr float kProbeStep = 1.0f;
  constexpr float kOnMesh = 0.3f;
  float room = 0.0f;
  for (float d = kProbeStep; d <= kMaxLaneShift + kLaneFromFarSide; d += kProbeStep) {
    const glm::vec3 probe = corner + glm::vec3(right.x, 0.0f, right.y) * d;
    glm::vec3 hit;
    if (!platform::NavMesh::SamplePosition(probe, &hit, kOnMesh) ||
        glm::distance(Flat(hit), Flat(probe)) > kOnMesh) {
      break;
    }
    room = d;
  }
  return room;
}

const std::vector<glm::vec3>& RouteDriver::Passing(const std::vector<glm::vec3>& route) {
  if (route == passingFrom) {
    return passing;
  }
  passingFrom = route;
  passing = route;
  for (std::size_t i = 0; i < route.size() && route.size() >= 2; ++i) {
    const glm::vec2 way = Flat(route[i + 1 < route.size() ? i + 1 : i] - route[i == 0 ? 0 : i - 1]);
    if (glm::length(way) < 1e-3f) {
      continue;
    }
    // Never off the mesh, so never onto a pavement.
    const glm::vec2 right = glm::normalize(glm::vec2(way.y, -way.x));
    const float shift = std::min(kPassingOffset, RoomToTheRight(route[i], right));
    passing[i] += glm::vec3(right.x, 0.0f, right.y) * shift;
  }
  return passing;
}

bool RouteDriver::ClearBehind(const platform::CarController& car,
                              const std::vector<Obstacle>& traffic) {
  const platform::Transform& bus = car.transform();
  constexpr float kBackingRoom = 4.0f;
  // A reversing bus's tail swings out to the sides, and a walker beside it may step behind it:
  // walkers are kept clear of the whole back half, now and a little later.
  constexpr float kWalkerSideRoom = 1.5f;
  constexpr float kWalkerSoon = 2.0f;  // seconds
  const auto* hull = bus.gameObject().GetComponent<platform::BoxCollider>();
  const float tail = hull->center.z - hull->size.z / 2.0f;
  const float halfWidth = hull->size.x / 2.0f + kSideClearance;
  const auto behind = [&](glm::vec3 local, const Obstacle& other) {
    if (other.person) {
      // The faster the bus backs, the further it looks: what it covers in the next moments.
      const float room = kBackingRoom + car.speed() / kKmhPerMetrePerSecond * kWalkerSoon;
      return local.z < hull->center.z && local.z > tail - room - other.halfLength &&
             std::abs(local.x) < halfWidth + kWalkerSideRoom;
    }
    return local.z < tail + other.halfLength && local.z > tail - kBackingRoom - other.halfLength &&
           std::abs(local.x) < halfWidth + other.halfWidth;
  };
  // A car that waits stays where it is, and waits the more as the bus backs towards it.
  return std::none_of(traffic.begin(), traffic.end(), [&](const Obstacle& other) {
    if (other.waiting && !other.person) {
      return false;
    }
    const glm::vec3 now = bus.InverseTransformPoint(other.position);
    const glm::vec3 soon = bus.InverseTransformPoint(other.position + other.velocity * kWalkerSoon);
    return behind(now, other) || (other.person && behind(soon, other));
  });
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
