#include "autopilot/PickupAvoidance.h"

#include <algorithm>
#include <cmath>

namespace busline {

namespace {

// A segment runs along a pickup's lane when it is within about 45 degrees of it.
constexpr float kAlongTheLane = 0.7f;
// Beyond this on the kerb side of a pickup a route is off the road: it passes elsewhere.
constexpr float kBeyondTheKerb = 4.0f;

glm::vec2 Flat(glm::vec3 v) {
  return {v.x, v.z};
}

struct Detour {
  float at = 0.0f;  // along the segment
  glm::vec2 shift{0.0f};
};

// Where the segment from `a` to `b` must be shifted to pass `pickup` on its road side.
bool DetourFor(glm::vec2 a, glm::vec2 b, const PickupAvoidance::Pickup& pickup, Detour& detour) {
  const float length = glm::distance(a, b);
  if (length < 1e-3f) {
    return false;
  }
  const glm::vec2 direction = (b - a) / length;
  const glm::vec2 lane = glm::normalize(Flat(pickup.forward));
  if (std::abs(glm::dot(direction, lane)) < kAlongTheLane) {
    return false;
  }
  const glm::vec2 centre = Flat(pickup.position);
  const float at = glm::dot(centre - a, direction);
  if (at < -PickupAvoidance::kStretch || at > length + PickupAvoidance::kStretch) {
    return false;
  }
  const glm::vec2 roadSide(-lane.y, lane.x);  // the lane's left, away from the kerb
  const float passing = glm::dot(a + direction * at - centre, roadSide);
  if (passing >= PickupAvoidance::kClearance || passing < -kBeyondTheKerb) {
    return false;
  }
  detour = {at, roadSide * (PickupAvoidance::kClearance - passing)};
  return true;
}

glm::vec3 Raised(glm::vec2 point, float y) {
  return {point.x, y, point.y};
}

}  // namespace

std::vector<glm::vec3> PickupAvoidance::Around(const std::vector<glm::vec3>& route,
                                               const std::vector<Pickup>& pickups) {
  if (route.size() < 2 || pickups.empty()) {
    return route;
  }
  std::vector<glm::vec3> bent{route.front()};
  for (std::size_t i = 1; i < route.size(); ++i) {
    const glm::vec2 a = Flat(route[i - 1]);
    const glm::vec2 b = Flat(route[i]);
    std::vector<Detour> detours;
    for (const Pickup& pickup : pickups) {
      if (Detour detour; DetourFor(a, b, pickup, detour)) {
        detours.push_back(detour);
      }
    }
    std::sort(detours.begin(), detours.end(),
              [](const Detour& x, const Detour& y) { return x.at < y.at; });
    const float length = glm::distance(a, b);
    const glm::vec2 direction = length > 1e-3f ? (b - a) / length : glm::vec2(0.0f);
    for (const Detour& detour : detours) {
      // Kept inside the segment, so that the route's ends and order stay.
      for (const float at : {detour.at - kStretch, detour.at + kStretch}) {
        const float clamped = std::clamp(at, 0.0f, length);
        bent.push_back(Raised(a + direction * clamped + detour.shift, route[i].y));
      }
    }
    bent.push_back(route[i]);
  }
  return bent;
}

}  // namespace busline
