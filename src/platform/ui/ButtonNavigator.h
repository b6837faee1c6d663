// Lets the keyboard and a gamepad work the buttons a finger would: the arrow keys, the d-pad or
// the left stick move a focus frame to the nearest button in that direction, Return, Space or
// the gamepad's south button presses the focused one, and Esc or the gamepad's east button (B)
// presses the way back of the panel on top (a button marked `isCancel`). Only buttons a tap could
// reach take the focus, so a panel over others keeps it to itself; a button of a scroll view
// counts while the view can be reached, and is scrolled into view when it takes the focus.
//
// The frame is shown from the first frame, on the safe choice of each new panel (its way back),
// else on the button marked to take it first, else on its most prominent button; every tap of a
// direction moves it, however short. A tap or click of the pointer hides it until the next key,
// which only shows it again.
#pragma once

#include <initializer_list>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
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
  // Buttons under this object have keys of their own (the driving HUD, whose arrows steer) and
  // never take the focus. Weak: an object of the same scene.
  Ref<GameObject> ownKeys;

  // The focused button, or null while the pointer is in use or nothing can be reached.
  Button* focused() const { return focus.Get(); }

  // Every button that can take the focus now, in the canvases' order.
  static std::vector<Button*> Reachable();

  // While `waiting` takes the next key itself (a controls page rebinding one), every navigator
  // leaves the keys alone and keeps its focus where it was; nullptr hands them back. Weak: the
  // keys come back by themselves once `waiting` is gone.
  static void LeaveKeysTo(const Component* waiting) { keysTakenBy = waiting; }

 protected:
  // In the Update pass and on unscaled time, so the buttons of a paused game work too.
  void Update() override;
  void OnDisable() override;

 private:
  // The direction held this frame, or pressed and let go since the last one (one axis, screen up
  // is +y), or none.
  static glm::vec2 HeldDirection();
  // A key of the direction went down this frame: a new tap, even of the direction held before.
  static bool DirectionPressed();
  // Uses up the presses of `keys` for this frame: they have been answered here.
  static void TakePress(std::initializer_list<KeyCode> keys);
  // The reachable buttons, those under `ownKeys` left out.
  std::vector<Button*> Candidates() const;
  // Whether `button` can keep the focus: one of the candidates.
  bool Holds(const Button* button) const;
  // The safe choice among the reachable buttons (the first way back), else the first marked to
  // take the focus first, else the most prominent one: the largest, then the nearest the screen's
  // centre.
  static Button* Default(const std::vector<Button*>& reachable);
  // Presses the way back of the panel on top; whether there was one.
  static bool Cancel(const std::vector<Button*>& reachable);
  // The nearest reachable button from the focus towards `direction`, or null.
  Button* Towards(glm::vec2 direction, const std::vector<Button*>& reachable) const;
  void Focus(Button* button);
  void Unfocus();
  GameObject& Frame();
  // Moves at once when a direction is first held or tapped again, then after the delay, then at
  // the interval.
  bool DirectionRepeats(glm::vec2 direction, bool tapped);

  static inline Ref<const Component> keysTakenBy;

  bool pointerInUse = false;  // the last input was the pointer's: the frame is hidden
  Ref<Button> focus;
  Ref<GameObject> frame;  // a child of the focused button
  glm::vec2 heldDirection{0.0f};
  float repeatIn = 0.0f;
};

}  // namespace platform
