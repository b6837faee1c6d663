// A control that runs its click actions when the player clicks it, or when a test or the
// autopilot presses it by its path: the names of its objects from the canvas's object down,
// joined by "/" (for example "Main/modesMenu/Career").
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
  ClickEvent onClick;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // tinted by the state; the graphic on this object unless set

  // For the renderer: the pointer is over the button, or holds it down.
  bool hovered() const { return isHovered; }
  bool pressed() const { return isPressed; }
  // Disabled wins over pressed, pressed over hovered.
  SelectionState state() const;
  std::string path() const;

  // The enabled button at `path` on an active canvas whose objects are all active, or null.
  // Among objects of the same name, the first one that leads to such a button counts.
  static Button* Find(std::string_view path);
  // Clicks the button at `path` if it is found and interactable; whether it was clicked.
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

  // Moves the target's tint toward `to`; `seconds` 0 sets it at once.
  void FadeTint(float seconds);

  bool isHovered = false;
  bool isPressed = false;
  SelectionState shownState = SelectionState::Normal;
  glm::vec4 fadeFrom{1.0f};
  float fadeElapsed = 0.0f;
};

}  // namespace platform
