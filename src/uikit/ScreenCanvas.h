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
};

}  // namespace busline
