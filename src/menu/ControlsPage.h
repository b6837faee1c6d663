// The settings' controls page: every action with its keys and pad buttons. Pressing a place waits
// for the next key (a key's place) or pad button (a button's place) and gives it to the action;
// an action played at the same time that held it takes the place's old one, and the page says
// so. The game plays the new binding at once and the app keeps it in the controls file.
#pragma once

#include <optional>
#include <string>

#include "menu/ControlsPageScene.h"
#include "platform/core/Component.h"
#include "platform/core/InputBindings.h"

namespace busline {

class ControlsPage : public platform::Component, public ControlsPageScene {
 public:
  // Takes the page's references, before its object is first enabled.
  void Wire(const ControlsPageScene& scene) { static_cast<ControlsPageScene&>(*this) = scene; }

  // Waits for the key or pad button for `place` of the action's keys (`pad`: of its buttons).
  void Listen(platform::InputAction action, bool pad, std::size_t place);
  void ResetToDefaults();

  // What the page calls an action, a key or a pad button, and a stick's direction.
  static std::string Caption(platform::InputAction action);
  static std::string Caption(platform::KeyCode key);
  static std::string Caption(const platform::AxisDirection& axis);

  bool listening() const { return waitingFor.has_value(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // On unscaled input alone, so it answers in any frame the menu runs.
  void Update() override;

 private:
  struct Place {
    platform::InputAction action;
    bool pad;
    std::size_t place;
  };

  // The key or button of the place's kind that went down this frame, if any.
  static std::optional<platform::KeyCode> PressedFor(const Place& place);
  // Esc, or for a key's place also the pad's B (a player on the pad alone backs out so).
  static bool CancelPressed(const Place& place);
  void Take(const Place& place, platform::KeyCode key);
  // Puts `bindings` in play, and says `done`, or that it holds for this run only.
  void Choose(const platform::InputBindings& bindings, const std::string& done);
  void StopListening();
  void Show();
  void Say(const std::string& text);

  std::optional<Place> waitingFor;
};

}  // namespace busline
