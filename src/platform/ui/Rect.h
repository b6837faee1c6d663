// An axis-aligned rectangle of the UI: the lower-left corner and the size, y pointing up.
#pragma once

#include <glm/vec2.hpp>

namespace platform {

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  float width() const { return size.x; }
  float height() const { return size.y; }
  // Half-open, so a rectangle shrunk to nothing (a card tweened to scale 0) contains no point.
  bool Contains(glm::vec2 point) const {
    const glm::vec2 top = max();
    return point.x >= min.x && point.y >= min.y && point.x < top.x && point.y < top.y;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace platform
