// Which rides a career layout drives, from the committed town and from a town too small for a
// second ride.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "scenes/CareerScriptBuilder.h"
#include "town/TownLayout.h"

namespace busline {
namespace {

TEST(CareerRidesTest, EachLayoutDrivesItsOwnRideThenTheNearestPickupFarEnoughFromIt) {
  std::string error;
  const std::optional<TownLayout> town = TownLayout::Load(TownLayout::DefaultFile(), error);
  ASSERT_TRUE(town) << error;
  for (int layout = 1; layout < 10; ++layout) {
    SCOPED_TRACE(layout);
    const auto rides = CareerScriptBuilder::Rides(*town, layout);
    ASSERT_EQ(rides.size(), 2u);
    const TownLayout::Ride& own =
        town->northSideRides.highFarePickupPoints[static_cast<std::size_t>(layout)];
    EXPECT_EQ(rides[0].pickup.position, own.pickup.position);
    const float hop = glm::distance(rides[1].pickup.position, own.drop.position);
    EXPECT_GE(hop, 40.0f) << "not on the bay the bus was just set onto";
    EXPECT_GE(glm::distance(rides[1].pickup.position, own.pickup.position), 40.0f);
    EXPECT_LT(hop, 120.0f) << "a short drive on";
  }
}

TEST(CareerRidesTest, WithoutAPickupFarEnoughALevelDrivesItsOwnRideAlone) {
  std::string error;
  TownLayout town = *TownLayout::Load(TownLayout::DefaultFile(), error);
  // Every ride of the town picks up where ride 1 drops off: none is a drive away.
  const glm::vec3 drop = town.northSideRides.highFarePickupPoints[1].drop.position;
  for (auto* list :
       {&town.startFiveRides, &town.northSideRides.highFarePickupPoints,
        &town.northSideRides.lowFarePickupPoints, &town.southSideRides.highFarePickupPoints,
        &town.southSideRides.lowFarePickupPoints}) {
    for (TownLayout::Ride& ride : *list) {
      ride.pickup.position = drop;
    }
  }
  EXPECT_EQ(CareerScriptBuilder::Rides(town, 1).size(), 1u);
}

// The walk-in bus stands at the town's edge: the first pickup of the career and of the open world
// lies straight down the road ahead of it, so a newcomer's first drive has no corner.
TEST(CareerRidesTest, TheFirstPickupLiesStraightAheadOfTheWalkInBus) {
  std::string error;
  const std::optional<TownLayout> town = TownLayout::Load(TownLayout::DefaultFile(), error);
  ASSERT_TRUE(town) << error;
  const TownLayout::Pose& bus = town->walkInBus;
  const glm::vec3 ahead = bus.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  const auto rides = CareerScriptBuilder::Rides(*town, 0);
  ASSERT_EQ(rides.size(), 1u);
  for (const TownLayout::Ride& first : {rides.front(), town->startFiveRides.front()}) {
    const glm::vec3 toPickup = first.pickup.position - bus.position;
    EXPECT_GT(glm::dot(glm::normalize(toPickup), ahead), 0.999f) << "down the road ahead";
    EXPECT_EQ(first.pickup.heading, bus.heading) << "pulled in without turning";
  }
}

}  // namespace
}  // namespace busline
