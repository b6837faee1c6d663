/*
 * Keeps a line's points in one vector that can be resized, edited by index or replaced whole; an
 * index must lie below the current count, which SetPositionCount or SetPositions sets first.
 */
#include "platform/nav/LineRenderer.h"

#include <cassert>
#include <cstddef>

namespace platform {

void LineRenderer::SetPositionCount(int count) {
  assert(count >= 0 && "LineRenderer::SetPositionCount: a line cannot have fewer than 0 points");
  // Points that remain keep their values: going from 2 to 4 leaves 0 and 1 as they were.
  points.resize(static_cast<std::size_t>(count), glm::vec3(0.0f));
}

void LineRenderer::SetPosition(int index, glm::vec3 position) {
  assert(index >= 0 && index < positionCount() &&
         "LineRenderer::SetPosition: index out of range; SetPositionCount first");
  points[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  assert(index >= 0 && index < positionCount() &&
         "LineRenderer::GetPosition: index out of range; check positionCount()");
  return points[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<glm::vec3>& positions) {
  points = positions;
}

}  // namespace platform
