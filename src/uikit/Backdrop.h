// The picture behind the splash, the loading screens and the menu: an evening town with a bus on
// its road, and the game's name, drawn from the kit's shapes.
#pragma once

#include "platform/core/GameObject.h"
#include "uikit/Placement.h"
#include "uikit/UiKit.h"

namespace busline {

class Backdrop {
 public:
  // Sky, skyline and road over the whole of `canvas`.
  static void Build(UiKit& ui, platform::GameObject& canvas);
  // The name and its line below it, centred in `placement`.
  static void Logo(UiKit& ui, platform::GameObject& parent, const Placement& placement);
  // A city bus seen from the side, filling `placement`.
  static void Bus(UiKit& ui, platform::GameObject& parent, const Placement& placement);
  // The bus parked on the backdrop's road, at the right.
  static void ParkedBus(UiKit& ui, platform::GameObject& parent);
};

}  // namespace busline
