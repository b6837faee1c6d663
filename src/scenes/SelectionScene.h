// The scene "Selection", the garage: between the menu's mode choice and the mode's scene.
#pragma once

#include "platform/core/SceneBuild.h"

namespace busline {

class SelectionScene {
 public:
  static platform::SceneBuilder Builder();
};

}  // namespace busline
