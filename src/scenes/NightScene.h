// The scene "NightScene", the open world at night, unlocked from the menu: the same town and ride
// loop.
#pragma once

#include "platform/core/SceneBuild.h"

namespace busline {

class NightScene {
 public:
  static constexpr const char* kName = "NightScene";
  static platform::SceneBuilder Builder();
};

}  // namespace busline
