/*
 * Turns route corners into a measured line on the ground plane. The constructor drops
 * near-duplicate corners, moves each inner one outward, then adds up the lengths and records the
 * turns, in that order because both are taken from the moved points. Project() and PointAt() read
 * the same lengths and convert between a position and a distance along the line.
 */
#include "autopilot/DrivingLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace busline {

namespace {

constexpr float kSamePoint = 0.05f;
// An offset never takes more than this share of the segments beside a corner, so that two
// corners close together cannot cross.
constexpr float kShareOfSegment = 0.4f;

float Cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// Compares with the last point kept, so neighbours end up more than 5 cm apart and the constructor
// can normalize its segments without dividing by zero.
std::vector<glm::vec2> Flatten(const std::vector<glm::vec3>& corners) {
  std::vector<glm::vec2> flat;
  for (const glm::vec3& corner : corners) {
    const glm::vec2 point(corner.x, corner.z);
    if (flat.empty() || glm::distance(flat.back(), point) > kSamePoint) {
      flat.push_back(point);
    }
  }
  return flat;
}

float TurnDegrees(glm::vec2 in, glm::vec2 out) {
  return glm::degrees(std::abs(std::atan2(Cross(in, out), glm::dot(in, out))));
}

}  // namespace

DrivingLine::DrivingLine(const std::vector<glm::vec3>& corners, float cornerOffset) {
  const std::vector<glm::vec2> route = Flatten(corners);
  points = route;
  for (std::size_t i = 1; i + 1 < route.size(); ++i) {
    const glm::vec2 in = route[i] - route[i - 1];
    const glm::vec2 out = route[i + 1] - route[i];
    // Points away from the inside of the turn: heading (0, 1) then (1, 0) gives (-1, 1). Its
    // length shrinks with the angle, and the limit below skips turns under about 3 degrees.
    const glm::vec2 outward = glm::normalize(in) - glm::normalize(out);
    if (glm::length(outward) < kSamePoint) {
      continue;  // straight on
    }
    // Segments of 10 m and 4 m leave room for 1.6 m, whatever larger offset is asked for.
    const float room = kShareOfSegment * std::min(glm::length(in), glm::length(out));
    points[i] = route[i] + glm::normalize(outward) * std::min(cornerOffset, room);
  }
  float along = 0.0f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) {
      along += glm::distance(points[i - 1], points[i]);
    }
    lengths.push_back(along);
  }
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    turns.push_back(
        {lengths[i], TurnDegrees(points[i] - points[i - 1], points[i + 1] - points[i])});
  }
}

float DrivingLine::Project(glm::vec2 position) const {
  float best = 0.0f;
  float bestDistance = std::numeric_limits<float>::max();
  for (std::size_t i = 1; i < points.size(); ++i) {
    const glm::vec2 segment = points[i] - points[i - 1];
    const float span = glm::dot(segment, segment);
    const float t = span > 0.0f
                        ? std::clamp(glm::dot(position - points[i - 1], segment) / span, 0.0f, 1.0f)
                        : 0.0f;
    const float distance = glm::distance(position, points[i - 1] + segment * t);
    // On a tie the earlier segment wins. For the line (0,0), (0,10), (10,10) and the position
    // (4,12), the second segment is nearest at 2 m, giving 10 + 4 = 14.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = lengths[i - 1] + t * std::sqrt(span);
    }
  }
  return best;
}

glm::vec2 DrivingLine::PointAt(float distance) const {
  if (points.empty()) {
    return glm::vec2(0.0f);
  }
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (distance <= lengths[i]) {
      const float span = lengths[i] - lengths[i - 1];
      // A negative distance is held at the start, and one past the end falls out of the loop to
      // the last point.
      const float t = span > 0.0f ? std::max(0.0f, distance - lengths[i - 1]) / span : 0.0f;
      return glm::mix(points[i - 1], points[i], t);
    }
  }
  return points.back();
}

}  // namespace busline
