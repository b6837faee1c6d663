// Lets the keyboard and a gamepad work the buttons a finger would: the arrow keys, the d-pad or
// the left stick move a focus frame to the nearest button in that direction, and Return, Space or
// the gamepad's south button presses the focused one. Only buttons a tap could reach take the
// focus, so a panel over others keeps it to itself; a button of a scroll view counts while the
// view can be reached, and is scrolled into view when it takes the focus.
//
// The frame appears with the first key and stays, moving to the most prominent button of each
// new panel, until the player taps or clicks again.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace platform {

class ButtonNavigator : public Component {
 public:
  static constexpr float kRepeatDelay = 0.4f;      // a held direction moves again after this
  static constexpr float kRepeatInterval = 0.12f;  // and then this often
  static constexpr float kStickThreshold = 0.5f;

  glm::vec4 frameColor{1.0f};  // the scene builder gives it the game's look
  float frameWidth = 4.0f;     // in the focused button's units

  // The focused button, or null while the keyboard has not been used or nothing can be reached.
  Button* focused() const { return focus.Get(); }

  // Every button that can take the focus now, in the canvases' order.
  static std::vector<Button*> Reachable();

 protected:
  // In the Update pass and on unscaled time, so the buttons of a paused game work too.
  void Update() override;
  void OnDisable() override;

 private:
  // The direction held this frame (one axis, screen up is +y), or none.
  static glm::vec2 HeldDirection();
  static bool SubmitPressed();
  // The most prominent reachable button: the largest, then the nearest the screen's centre.
  static Button* Default(const std::vector<Button*>& reachable);
  // The nearest reachable button from the focus towards `direction`, or null.
  Button* Towards(glm::vec2 direction, const std::vector<Button*>& reachable) const;
  void Focus(Button* button);
  void Unfocus();
  GameObject& Frame();
  // Moves at once when a direction is first held, then after the delay, then at the interval.
  bool DirectionRepeats(glm::vec2 direction);

  bool active = false;  // the keyboard or a gamepad is in use
  Ref<Button> focus;
  Ref<GameObject> frame;  // a child of the focused button
  glm::vec2 heldDirection{0.0f};
  float repeatIn = 0.0f;
};

}  // namespace platform
