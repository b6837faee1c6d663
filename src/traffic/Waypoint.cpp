/*
 * Stores the size of points in pCount at Awake; later changes to the list are not counted.
 */
#include "traffic/Waypoint.h"

namespace busline {

void Waypoint::Awake() {
  pCount = static_cast<int>(points.size());
}

}  // namespace busline
