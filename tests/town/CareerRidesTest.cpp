// Which rides a career layout drives, from the committed town and from a town too small for a
// second ride.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <glm/geometric.hpp>

#include "scenes/CareerScriptBuilder.h"
#include "town/TownLayout.h"

namespace busline {
namespace {

TEST(CareerRidesTest, EachLayoutDrivesItsOwnRideThenTheNearestPickupFarEnoughFromIt) {
  std::string error;
  const std::optional<TownLayout> town = TownLayout::Load(TownLayout::DefaultFile(), error);
  ASSERT_TRUE(town) << error;
  EXPECT_EQ(CareerScriptBuilder::Rides(*town, 0).size(), 1u) << "the first level is one ride";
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

}  // namespace
}  // namespace busline
