// A control that runs its click actions when the player clicks it, or when a test or the
// autopilot presses it by its path: the names of its objects from the canvas's object down,
// joined by "/" (for example "Main/modesMenu/Career").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/ClickEvent.h"
#include "platform/ui/PointerListener.h"

namespace platform {

class Button : public Component, public PointerListener {
 public:
  bool interactable = true;  // false: drawn greyed out, and clicks and presses do nothing
  ClickEvent onClick;

  // For the renderer: the pointer is over the button, or holds it down.
  bool hovered() const { return isHovered; }
  bool pressed() const { return isPressed; }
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
  void OnDisable() override;

 private:
  // Runs the click actions; false when the button does not take clicks.
  bool Click();

  bool isHovered = false;
  bool isPressed = false;
};

}  // namespace platform
