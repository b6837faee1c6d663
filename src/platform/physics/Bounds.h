// An axis-aligned box in world space, as a collider reports its extent.
#pragma once

#include <glm/glm.hpp>

namespace platform {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size

  glm::vec3 size() const { return extents * 2.0f; }
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  bool Contains(const glm::vec3& point) const {
    return glm::all(glm::lessThanEqual(glm::abs(point - center), extents));
  }
};

}  // namespace platform
