#include "rides/SittingPositionsInVehicle.h"

#include <algorithm>
#include <cassert>

namespace busline {

platform::Transform* SittingPositionsInVehicle::PositionInVehicle() {
  const int seats = static_cast<int>(positionsInVehicle.size());
  assert(seats > 0 && "SittingPositionsInVehicle: give the door trigger at least one seat");
  // The counter is shared by every bus; a bus with fewer seats than the last one handed out
  // gives its own last seat instead of reading past its list.
  const int seat = std::min(sittingPoint, seats - 1);
  if (sittingPoint + 1 < seats) {
    ++sittingPoint;
  }
  assert(positionsInVehicle[seat] && "SittingPositionsInVehicle: a seat of the list is unset");
  return positionsInVehicle[seat].Get();
}

}  // namespace busline
