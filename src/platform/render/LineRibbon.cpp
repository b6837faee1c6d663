#include "platform/render/LineRibbon.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/nav/LineRenderer.h"

namespace platform {

namespace {

constexpr float kSamePoint = 1e-4f;

// Repeated points (a path that waits at a corner) have no direction to spread the band along.
std::vector<glm::vec3> Distinct(const std::vector<glm::vec3>& points) {
  std::vector<glm::vec3> kept;
  for (const glm::vec3& point : points) {
    if (kept.empty() || glm::distance(kept.back(), point) > kSamePoint) {
      kept.push_back(point);
    }
  }
  return kept;
}

glm::vec3 FlatDirection(glm::vec3 from, glm::vec3 to) {
  const glm::vec3 flat{to.x - from.x, 0.0f, to.z - from.z};
  const float length = glm::length(flat);
  return length > kSamePoint ? flat / length : glm::vec3(0.0f);
}

// The band's sideways axis at point `i`: square to the mean of the segments meeting there.
glm::vec3 SideAt(const std::vector<glm::vec3>& points, std::size_t i, glm::vec3 previousSide) {
  glm::vec3 along{0.0f};
  if (i > 0) {
    along += FlatDirection(points[i - 1], points[i]);
  }
  if (i + 1 < points.size()) {
    along += FlatDirection(points[i], points[i + 1]);
  }
  const float length = glm::length(along);
  if (length <= kSamePoint) {
    return previousSide;  // a vertical step or a turn back on itself
  }
  along /= length;
  return {along.z, 0.0f, -along.x};  // the right of `along` with +Y up, left-handed
}

}  // namespace

std::vector<RibbonVertex> LineRibbon::Build(const std::vector<glm::vec3>& points,
                                            const LineRenderer& style, float minWidth) {
  const std::vector<glm::vec3> line = Distinct(points);
  if (line.size() < 2) {
    return {};
  }
  std::vector<float> travelled{0.0f};
  for (std::size_t i = 1; i < line.size(); ++i) {
    travelled.push_back(travelled.back() + glm::distance(line[i - 1], line[i]));
  }
  std::vector<RibbonVertex> left;
  std::vector<RibbonVertex> right;
  glm::vec3 side{1.0f, 0.0f, 0.0f};
  for (std::size_t i = 0; i < line.size(); ++i) {
    side = SideAt(line, i, side);
    const float t = travelled[i] / travelled.back();
    const float halfWidth =
        0.5f * std::max(glm::mix(style.startWidth, style.endWidth, t), minWidth);
    const glm::vec4 color = glm::mix(style.startColor, style.endColor, t);
    const glm::vec3 centre = line[i] + glm::vec3(0.0f, kLift, 0.0f);
    left.push_back({centre - side * halfWidth, color});
    right.push_back({centre + side * halfWidth, color});
  }
  std::vector<RibbonVertex> triangles;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    triangles.insert(triangles.end(),
                     {left[i], right[i], right[i + 1], left[i], right[i + 1], left[i + 1]});
  }
  return triangles;
}

}  // namespace platform
