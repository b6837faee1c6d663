// The first scene of the build (index 0): the ad kit's privacy step, then the splash bar, and
// the services that live for the whole run.
#pragma once

#include "platform/core/SceneBuild.h"

namespace busline {

class SplashScreen {
 public:
  static platform::SceneBuilder Builder();
};

}  // namespace busline
