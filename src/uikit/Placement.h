// Where a UI object sits in its parent's rectangle: anchors, size and offset, with the few
// placements every screen uses.
#pragma once

#include <glm/vec2.hpp>

namespace busline {

struct Placement {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 size{0.0f};
  glm::vec2 position{0.0f};

  // Stretched over the whole parent.
  static Placement FullScreen() { return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}}; }
  // `size` at `position` from the parent's centre.
  static Placement Centre(glm::vec2 size, glm::vec2 position = glm::vec2(0.0f)) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, size, position};
  }
  // `size` at `position` from the point `anchor` of the parent (0,0 bottom left, 1,1 top right).
  static Placement Corner(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    return {anchor, anchor, size, position};
  }
};

}  // namespace busline
