/*
 * Parses the text as a town and, if the parser accepts it, walks the result from the grid through
 * the places, rides and fuel stations to the level times, aborting at the first broken rule. The
 * grid goes first because each later position check builds its bounds from the grid's border and
 * extents. Text refused with TownLayout::Error passes; an exception of another type is not caught
 * here.
 */
#include "TownOracle.h"

#include <cmath>
#include <vector>

#include "FuzzSupport.h"
#include "platform/nav/NavMeshBaker.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "town/TownLayout.h"

namespace busline::fuzz {

namespace {

// Every place stands on the town's ground, out to the edge of its border: the driver put
// anywhere else falls off the map.
void CheckPose(const TownLayout& town, const TownLayout::Pose& pose, bool bay) {
  const TownLayout::Grid& grid = town.grid;
  // With a border of 50 and an extentX of 400, x may run from -50 to 450.
  const TownLayout::Area ground{-grid.border, -grid.border, grid.extentX() + grid.border,
                                grid.extentZ() + grid.border};
  fuzz::Check(std::isfinite(pose.position.x) && std::isfinite(pose.position.z) &&
              std::isfinite(pose.heading) && std::fabs(pose.heading) <= 720.0f);
  fuzz::Check(ground.Contains(pose.position));
  // Only a bay must also lie on drivable ground; other places need just the bounds above.
  fuzz::Check(!bay || town.OnDrivableGround(pose.position));
}

void CheckRides(const TownLayout& town, const std::vector<TownLayout::Ride>& rides) {
  for (const TownLayout::Ride& ride : rides) {
    CheckPose(town, ride.pickup, true);
    CheckPose(town, ride.drop, true);
    // The first passenger is not counted as a companion: with 3 companions in town, a ride takes 1
    // to 4.
    fuzz::Check(ride.passengers >= 1 && ride.passengers - 1 <= town.passengers.companions);
  }
}

void CheckGrid(const TownLayout::Grid& grid) {
  const float maxSide = platform::NavMeshBaker::MaxSide(platform::NavMeshBuildSettings{});
  fuzz::Check(grid.blocksX >= 1 && grid.blocksZ >= 1 && grid.blocksX * grid.blocksZ <= 1024);
  // The baker's limit is held against the extents alone, without the border.
  fuzz::Check(grid.extentX() <= maxSide && grid.extentZ() <= maxSide);
  // An empty height list is refused here, since the loop below would pass it unchecked.
  fuzz::Check(grid.roadWidth >= 6.0f && grid.blockSize >= 1.0f && !grid.buildingHeights.empty());
  fuzz::Check(grid.border >= 0.0f && grid.border <= 1000.0f);
  for (const float height : grid.buildingHeights) {
    // A NaN fails too, as it compares false with both bounds.
    fuzz::Check(height >= 1.0f && height <= 1000.0f);
  }
}

void CheckBuildable(const TownLayout& town) {
  CheckGrid(town.grid);
  fuzz::Check(town.passengers.female + town.passengers.male + town.passengers.companions <= 150);
  for (const TownLayout::Pose& bay : town.startPoints) {
    CheckPose(town, bay, true);
  }
  CheckPose(town, town.respawn, true);
  CheckPose(town, town.walkInBus, true);
  for (const TownLayout::Pose* place :
       {&town.walkInDriver, &town.northStation, &town.southStation}) {
    CheckPose(town, *place, false);
  }
  CheckRides(town, town.startFiveRides);
  for (const auto* choice : {&town.northSideRides, &town.southSideRides}) {
    CheckRides(town, choice->highFarePickupPoints);
    CheckRides(town, choice->lowFarePickupPoints);
  }
  for (const TownLayout::FuelStation& station : town.fuelStations) {
    // The bay must lie within its own station's lot, but need not be on drivable ground.
    fuzz::Check(station.lot.Contains(station.bay.position));
    CheckPose(town, station.bay, false);
  }
  // A level lost before the bus can move, or one that never ends, is no level.
  for (const float seconds : town.timeToCompleteLevel) {
    fuzz::Check(seconds >= 1.0f && seconds <= 86400.0f);
  }
}

}  // namespace

void TownOracle::Check(std::string_view text) {
  try {
    CheckBuildable(TownLayout::Parse(text, "town.json"));
  } catch (const TownLayout::Error&) {
  }
}

}  // namespace busline::fuzz
