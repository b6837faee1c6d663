// The tints a button gives its target graphic in each of its states, and how long it takes to
// fade from one to the next. The tint multiplies the graphic's own colour, so code that sets
// that colour (a fade, a highlight) and the button's states never overwrite each other.
#pragma once

#include <glm/vec4.hpp>

namespace platform {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

struct ColorBlock {
  glm::vec4 normalColor{1.0f};
  glm::vec4 highlightedColor{0.92f, 0.92f, 0.92f, 1.0f};
  glm::vec4 pressedColor{0.72f, 0.72f, 0.72f, 1.0f};
  glm::vec4 disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
  float fadeDuration = 0.1f;  // seconds of real time, so paused panels still respond

  glm::vec4 For(SelectionState state) const {
    switch (state) {
      case SelectionState::Highlighted:
        return highlightedColor;
      case SelectionState::Pressed:
        return pressedColor;
      case SelectionState::Disabled:
        return disabledColor;
      case SelectionState::Normal:
        break;
    }
    return normalColor;
  }
};

}  // namespace platform
