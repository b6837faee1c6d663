// The canvas of a screen the player works with a pointer, the keyboard or a gamepad (the splash,
// the loading screen, the menu): the event system, the keyboard's focus in the game's look, and
// the evening town behind everything.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "uikit/UiKit.h"

namespace busline {

class ScreenCanvas {
 public:
  // The canvas object, named `name`: the root of its controls' paths. Without the backdrop the
  // scene's cameras show through (the garage's showroom).
  static platform::GameObject& Build(platform::Scene& scene, UiKit& ui, std::string name,
                                     bool backdrop = true);
  // The keyboard's and the gamepad's focus on `canvas`, in the game's look. The buttons under
  // `ownKeys` (a driving HUD, whose arrows steer) keep to their own keys; its panels take the
  // focus.
  static void AddKeyboardFocus(platform::GameObject& canvas,
                               platform::GameObject* ownKeys = nullptr);
};

}  // namespace busline
