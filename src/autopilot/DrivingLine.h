// The line a bus drives along a route: the route's corners pushed out of the inside of each
// turn (a shortest path hugs the kerb, where a 12 m bus would cut over the pavement), measured
// along its length, with the sharpness of every turn for the speed it allows.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace busline {

class DrivingLine {
 public:
  struct Turn {
    float at = 0.0f;       // distance along the line
    float degrees = 0.0f;  // how far the heading turns there
  };

  // `corners` on the ground (their height is dropped); each inner corner moves out of its turn
  // by up to `cornerOffset`, less where the segments beside it are short.
  DrivingLine(const std::vector<glm::vec3>& corners, float cornerOffset);

  bool empty() const { return points.size() < 2; }
  float length() const { return lengths.empty() ? 0.0f : lengths.back(); }
  const std::vector<glm::vec2>& Points() const { return points; }
  const std::vector<Turn>& Turns() const { return turns; }
  // Distance along the line of the point nearest to `position`.
  float Project(glm::vec2 position) const;
  // The point `distance` along the line, clamped to its ends.
  glm::vec2 PointAt(float distance) const;

 private:
  std::vector<glm::vec2> points;
  std::vector<float> lengths;  // from the start to each point
  std::vector<Turn> turns;
};

}  // namespace busline
