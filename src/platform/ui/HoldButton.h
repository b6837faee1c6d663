// An on-screen control that counts as pressed for as long as a finger or the mouse is down on
// it: the steering buttons and pedals. Every pointer is looked at, so two thumbs hold two
// controls, and a finger sliding from one control onto the next moves the press with it.
#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace platform {

class HoldButton : public Component {
 public:
  glm::vec4 heldTint{0.7f, 0.7f, 0.7f, 1.0f};  // on the graphic of this object while held

  // Whether a pointer is down on this object (or a UI object below it) now, with nothing drawn
  // over it there.
  bool held() const;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void ShowHeld(bool value);
};

}  // namespace platform
