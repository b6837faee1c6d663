// The state of a walking character's controls: a move stick written by keys, the on-screen
// joystick or the autopilot, read by ThirdPersonUserControl.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace platform {

class WalkControls : public Component {
 public:
  // x: right, y: forward, each in [-1, 1], relative to the view the character is steered from.
  glm::vec2 move() const { return stick; }
  bool run() const { return running; }

  // Each axis is clamped to [-1, 1]; NaN reads as 0.
  void SetMove(glm::vec2 value);
  void SetRun(bool value) { running = value; }
  void Release();

 private:
  glm::vec2 stick{0.0f};
  bool running = false;
};

}  // namespace platform
