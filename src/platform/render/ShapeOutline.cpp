/*
 * Turns a sprite shape and its rectangle into the corner points of a convex polygon. Round shapes
 * are built from arcs by AddArc, whose point count ArcSegments takes from the radius in pixels,
 * while triangles are listed directly. All points run counter-clockwise with y up, and the first
 * point is not repeated at the end.
 */
#include "platform/render/ShapeOutline.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace platform {

namespace {

// Enough points that an edge looks round at the size drawn, few enough to stay cheap.
int ArcSegments(float radius, float sweep) {
  // The density grows with the radius between 6 and 36 pixels and is constant beyond. A quarter
  // circle of radius 12 gets 4 per radian, and 1.571 * 4 = 6.28 rounds up to 7 segments.
  const float perRadian = std::clamp(radius / 3.0f, 2.0f, 12.0f);
  return std::max(2, static_cast<int>(std::ceil(sweep * perRadian)));
}

void AddArc(std::vector<glm::vec2>& points, glm::vec2 centre, glm::vec2 radius, float from,
            float sweep) {
  const int segments = ArcSegments(std::max(radius.x, radius.y), sweep);
  // Both ends are included, so an arc of 7 segments adds 8 points.
  for (int i = 0; i <= segments; ++i) {
    const float angle = from + sweep * static_cast<float>(i) / static_cast<float>(segments);
    points.push_back(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
  }
}

std::vector<glm::vec2> Rounded(const Rect& rect, float cornerRadius) {
  const float r = std::clamp(cornerRadius, 0.0f, std::min(rect.width(), rect.height()) / 2.0f);
  // From here on lo and hi are the centres of the corner circles, inset by the radius.
  const glm::vec2 lo = rect.min + r;
  const glm::vec2 hi = rect.max() - r;
  if (r <= 0.5f) {
    return {rect.min, {rect.max().x, rect.min.y}, rect.max(), {rect.min.x, rect.max().y}};
  }
  constexpr float kQuarter = glm::half_pi<float>();
  std::vector<glm::vec2> points;
  // Bottom right, top right, top left, bottom left: each arc starts a quarter turn after the last
  // one, and the straight sides arise from joining one arc's end to the next one's start.
  AddArc(points, {hi.x, lo.y}, glm::vec2(r), -kQuarter, kQuarter);
  AddArc(points, hi, glm::vec2(r), 0.0f, kQuarter);
  AddArc(points, {lo.x, hi.y}, glm::vec2(r), kQuarter, kQuarter);
  AddArc(points, lo, glm::vec2(r), 2.0f * kQuarter, kQuarter);
  return points;
}

}  // namespace

std::vector<glm::vec2> ShapeOutline::Of(SpriteShape shape, const Rect& rect, float cornerRadius) {
  const glm::vec2 lo = rect.min;
  const glm::vec2 hi = rect.max();
  const glm::vec2 mid = rect.center();
  switch (shape) {
    case SpriteShape::RoundedRectangle:
      return Rounded(rect, cornerRadius);
    case SpriteShape::Circle: {
      std::vector<glm::vec2> points;
      // Half the size on each axis, so a rectangle that is not square gives an ellipse.
      AddArc(points, mid, rect.size * 0.5f, 0.0f, glm::two_pi<float>());
      points.pop_back();  // the last point repeats the first
      return points;
    }
    case SpriteShape::TriangleUp:
      return {lo, {hi.x, lo.y}, {mid.x, hi.y}};
    case SpriteShape::TriangleDown:
      return {{lo.x, hi.y}, {mid.x, lo.y}, hi};
    case SpriteShape::TriangleLeft:
      return {{lo.x, mid.y}, {hi.x, lo.y}, hi};
    case SpriteShape::TriangleRight:
      return {lo, {hi.x, mid.y}, {lo.x, hi.y}};
    case SpriteShape::Rectangle:
      break;
  }
  return Rounded(rect, 0.0f);
}

}  // namespace platform
