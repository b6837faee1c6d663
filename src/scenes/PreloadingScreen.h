// The second scene of the build (index 1): an easing bar while the menu loads in the background.
#pragma once

#include "platform/core/SceneBuild.h"

namespace busline {

class PreloadingScreen {
 public:
  static platform::SceneBuilder Builder();
};

}  // namespace busline
