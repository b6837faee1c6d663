// Presses controls by their paths one after the other, each as soon as a tap could press it:
// the command line drives a scene with it for scripted demos, bug reports and tests. Kept across
// scene loads, so one list may lead from a scene into the next.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class ControlPresser : public Component {
 public:
  std::vector<std::string> controls;  // button paths, pressed in this order

  // A presser of `controls` on an object of its own that outlives scene loads.
  static ControlPresser& Start(std::vector<std::string> controls);

  // The control the presser waits for, or null once every one has been pressed.
  const std::string* waitingFor() const;

 protected:
  // In the Update pass like the pointer's own clicks, so a paused game is pressed too; one press
  // a frame at most, so the game answers a press before the next is tried.
  void Update() override;

 private:
  std::size_t pressed = 0;
};

}  // namespace platform
