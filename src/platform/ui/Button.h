// A control that runs its click actions when the player clicks it, or when a test, the autopilot
// or the command line presses it by its path: the names of its objects from the canvas's object
// down, joined by "/" (for example "Main/modesMenu/Career"). A press by path is a tap at the
// button's centre, so it misses a hidden, greyed-out or covered button as a finger would.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/ClickEvent.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerListener.h"

namespace platform {

class Button : public Component, public PointerListener {
 public:
  bool interactable = true;  // false: drawn greyed out, and clicks and presses do nothing
  // A panel's way back (its No, Close or Stay): the keyboard's focus starts on it, and Esc or
  // the gamepad's B press it.
  bool isCancel = false;
  // A panel's first choice when it has no way back: the keyboard's focus starts on it rather than
  // on the most prominent button.
  bool focusFirst = false;
  ClickEvent onClick;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // tinted by the state; the graphic on this object unless set

  // For the renderer: the pointer is over the button, or holds it down.
  bool hovered() const { return isHovered; }
  bool pressed() const { return isPressed; }
  // Disabled wins over pressed, pressed over hovered.
  SelectionState state() const;
  std::string path() const;

  // Whether a tap at its centre would click it: interactable, shown, the centre on the screen and
  // nothing that takes the pointer drawn over it there, as the canvases were laid out last (a
  // press by path lays them out first).
  bool Pressable() const;

  // The enabled button at `path` on an active canvas whose objects are all active, or null.
  // Among objects of the same name, the first one that leads to such a button counts.
  static Button* Find(std::string_view path);
  // Taps the button at `path` if it is pressable, sending the pointer's events; whether it was
  // clicked. The canvases are laid out first, so a panel shown this frame covers what it hides.
  static bool Press(std::string_view path);
  // The paths of every button that Press would click now, canvas by canvas in drawing order.
  static std::vector<std::string> ActiveButtonPaths();

  void OnPointerEnter(const PointerEventData& event) override;
  void OnPointerExit(const PointerEventData& event) override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Fades the target's tint in real time, so buttons of a paused game still respond.
  void Update() override;

 private:
  // Runs the click actions; false when the button does not take clicks.
  bool Click();
  // The centre of its rectangle in screen pixels (origin top-left), as laid out last.
  glm::vec2 tapPoint() const;

  // Moves the target's tint toward `to`; `seconds` 0 sets it at once.
  void FadeTint(float seconds);

  bool isHovered = false;
  bool isPressed = false;
  SelectionState shownState = SelectionState::Normal;
  glm::vec4 fadeFrom{1.0f};
  float fadeElapsed = 0.0f;
};

}  // namespace platform
