// The town file on any bytes: a layout it accepts is one the engine can build and navigate.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/nav/NavMeshBaker.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "town/TownLayout.h"

namespace {

using busline::fuzz::Check;

using busline::TownLayout;

// `bay` adds a test of the ground to that of finite numbers: the position must then lie where a
// bus can drive. The height of the position is not looked at. The calls below all pass true.
void CheckPose(const TownLayout& town, const TownLayout::Pose& pose, bool bay) {
  Check(std::isfinite(pose.position.x) && std::isfinite(pose.position.z) &&
        std::isfinite(pose.heading));
  Check(!bay || town.OnDrivableGround(pose.position));
}

void CheckRides(const TownLayout& town, const std::vector<TownLayout::Ride>& rides) {
  for (const TownLayout::Ride& ride : rides) {
    CheckPose(town, ride.pickup, true);
    CheckPose(town, ride.drop, true);
    // One passenger of a ride is not counted as a companion: a ride of 3 needs at least 2
    // companions in the town, and a ride of 1 needs none.
    Check(ride.passengers >= 1 && ride.passengers - 1 <= town.passengers.companions);
  }
}

void CheckBuildable(const TownLayout& town) {
  const TownLayout::Grid& grid = town.grid;
  const float maxSide = platform::NavMeshBaker::MaxSide(platform::NavMeshBuildSettings{});
  // The product alone would let two negative counts through, hence the lower bound on each side. A
  // grid of 32 by 32 gives 1024 and passes, while 33 by 32 gives 1056 and fails.
  Check(grid.blocksX >= 1 && grid.blocksZ >= 1 && grid.blocksX * grid.blocksZ <= 1024);
  Check(grid.extentX() <= maxSide && grid.extentZ() <= maxSide);
  Check(grid.roadWidth >= 6.0f && grid.blockSize > 0.0f && !grid.buildingHeights.empty());
  Check(town.passengers.female + town.passengers.male + town.passengers.companions <= 150);
  for (const TownLayout::Pose& bay : town.startPoints) {
    CheckPose(town, bay, true);
  }
  CheckPose(town, town.respawn, true);
  CheckPose(town, town.walkInBus, true);
  CheckRides(town, town.startFiveRides);
  for (const auto* choice : {&town.northSideRides, &town.southSideRides}) {
    CheckRides(town, choice->highFarePickupPoints);
    CheckRides(town, choice->lowFarePickupPoints);
  }
  for (const TownLayout::FuelStation& station : town.fuelStations) {
    Check(station.lot.Contains(station.bay.position));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = busline::fuzz::Text(data, size);
  try {
    // A refusal by TownLayout::Error is a normal outcome. Another exception type would leave this
    // function uncaught and end the run.
    CheckBuildable(TownLayout::Parse(text, "town.json"));
  } catch (const TownLayout::Error&) {
  }
  return 0;
}
