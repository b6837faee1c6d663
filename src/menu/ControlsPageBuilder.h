// Builds the settings' controls page on the menu's canvas: a row for every action with its key
// and pad-button places and the stick that also plays it, a line of notes, Reset and Back.
#pragma once

#include "menu/ControlsPage.h"
#include "platform/core/GameObject.h"
#include "uikit/UiKit.h"

namespace busline {

class ControlsPageBuilder {
 public:
  // The hidden page "controls" under `canvas`, with its controller wired to it.
  static ControlsPage& Build(UiKit& ui, platform::GameObject& canvas);
  // What the page's places and its Reset do; its Back belongs to the menu, which leads there.
  static void Wire(platform::GameObject& canvas, ControlsPage& page);
};

}  // namespace busline
