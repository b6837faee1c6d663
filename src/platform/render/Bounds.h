// An axis-aligned box around drawn geometry, for ordering draws near to far and for handing each
// draw only the lamps that reach it.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace platform {

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  // The box around `points`; none gives an empty box at the origin.
  static Bounds Of(const std::vector<glm::vec3>& points);
  // The box around this one's corners after `transform`.
  Bounds Transformed(const glm::mat4& transform) const;
  glm::vec3 centre() const { return (min + max) * 0.5f; }
  float radius() const;  // of the sphere around the box
  // Whether the sphere of `radius` about `point` reaches into the box.
  bool Touches(glm::vec3 point, float radius) const;
};

}  // namespace platform
