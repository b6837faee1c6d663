/*
 * Builds boxes by growing them over points, and moves a box by boxing its eight transformed
 * corners. The result stays axis-aligned, so a rotated box usually comes out larger.
 */
#include "platform/render/Bounds.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace platform {

Bounds Bounds::Of(const std::vector<glm::vec3>& points) {
  if (points.empty()) {
    return {};
  }
  Bounds box{points.front(), points.front()};
  for (const glm::vec3& point : points) {
    box.min = glm::min(box.min, point);
    box.max = glm::max(box.max, point);
  }
  return box;
}

Bounds Bounds::Transformed(const glm::mat4& transform) const {
  std::vector<glm::vec3> corners;
  corners.reserve(8);
  for (int i = 0; i < 8; ++i) {
    // Each bit of `i` picks max or min on one axis: 5 (binary 101) is max x, min y, max z.
    const glm::vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y,
                           (i & 4) ? max.z : min.z};
    corners.push_back(glm::vec3(transform * glm::vec4(corner, 1.0f)));
  }
  return Of(corners);
}

float Bounds::radius() const {
  return glm::distance(min, max) * 0.5f;
}

bool Bounds::Touches(glm::vec3 point, float radius) const {
  // A point inside the box clamps to itself, so its distance is 0.
  const glm::vec3 nearest = glm::clamp(point, min, max);
  return glm::distance(nearest, point) <= radius;
}

}  // namespace platform
