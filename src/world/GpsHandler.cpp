#include "world/GpsHandler.h"

#include <cassert>

#include "platform/nav/LineRenderer.h"
#include "platform/nav/NavMesh.h"

namespace busline {

void GpsHandler::Start() {
  path.ClearCorners();
}

void GpsHandler::DrawLine() {
  // Without both ends there is no route; the line keeps what it shows until there is one.
  if (!Target || !From) {
    return;
  }
  platform::NavMesh::CalculatePath(From->position(), Target->position(),
                                   platform::NavMesh::AllAreas, path);
  if (path.corners.empty()) {
    return;  // no path found: the last route stays on the map
  }
  assert(lineRenderer && "GpsHandler: set lineRenderer to the route line's LineRenderer");
  points = path.corners;
  lineRenderer->SetPositions(points);
}

}  // namespace busline
