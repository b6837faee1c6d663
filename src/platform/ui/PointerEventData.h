// What a pointer event tells its listener. Positions and movements are in screen pixels with the
// origin at the top-left corner and y pointing down, as the window reports them.
#pragma once

#include <glm/vec2.hpp>

namespace platform {

struct PointerEventData {
  glm::vec2 position{0.0f};       // where the pointer is
  glm::vec2 delta{0.0f};          // its movement since the previous frame
  glm::vec2 pressPosition{0.0f};  // where the press that this event belongs to began
  glm::vec2 scrollDelta{0.0f};    // the wheel's turn, in notches (Input::mouseScrollDelta)
};

}  // namespace platform
