// The autopilot's way round boost pickups: a route through a pickup passes it on the road side
// by the clearance, and routes that do not come near one are left as they are.
#include "autopilot/PickupAvoidance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace busline {
namespace {

using Route = std::vector<glm::vec3>;

// Eastbound in the kerb lane: the kerb is to the south (the pickup's right).
const PickupAvoidance::Pickup kPickup{{50.0f, 0.0f, 3.0f}, {1.0f, 0.0f, 0.0f}};

// How far north of the pickup the route runs where it passes it.
float PassingNorthOf(const Route& route, const PickupAvoidance::Pickup& pickup) {
  for (std::size_t i = 1; i < route.size(); ++i) {
    const glm::vec3 a = route[i - 1];
    const glm::vec3 b = route[i];
    if (a.x <= pickup.position.x && b.x >= pickup.position.x && b.x > a.x) {
      const float t = (pickup.position.x - a.x) / (b.x - a.x);
      return a.z + t * (b.z - a.z) - pickup.position.z;
    }
  }
  return -1000.0f;
}

TEST(PickupAvoidanceTest, RoutesNearAPickupPassItOnTheRoadSide) {
  for (const float lane : {3.0f, 5.0f, 1.0f, 7.0f}) {  // through it, beside it, kerb side
    const Route route{{0.0f, 0.2f, lane}, {100.0f, 0.2f, lane}};
    const Route bent = PickupAvoidance::Around(route, {kPickup});
    EXPECT_GE(PassingNorthOf(bent, kPickup), PickupAvoidance::kClearance - 0.01f) << lane;
    EXPECT_EQ(bent.front(), route.front());
    EXPECT_EQ(bent.back(), route.back());
    EXPECT_TRUE(std::is_sorted(bent.begin(), bent.end(),
                               [](glm::vec3 a, glm::vec3 b) { return a.x < b.x; }));
  }
}

TEST(PickupAvoidanceTest, RoutesThatKeepClearAreLeftAlone) {
  const std::vector<Route> clear = {
      {{0.0f, 0.0f, 12.0f}, {100.0f, 0.0f, 12.0f}},    // the far lane
      {{0.0f, 0.0f, -10.0f}, {100.0f, 0.0f, -10.0f}},  // beyond the kerb: another street
      {{50.0f, 0.0f, -40.0f}, {50.0f, 0.0f, 40.0f}},   // across the lane, not along it
      {{0.0f, 0.0f, 3.0f}, {30.0f, 0.0f, 3.0f}},       // ends well before it
  };
  for (const Route& route : clear) {
    EXPECT_EQ(PickupAvoidance::Around(route, {kPickup}), route);
  }
}

}  // namespace
}  // namespace busline
