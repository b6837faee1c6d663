// The scene "FreeMode", free mode: the open world that always goes on with the next ride.
#pragma once

#include "platform/core/SceneBuild.h"

namespace busline {

class FreeModeScene {
 public:
  static constexpr const char* kName = "FreeMode";
  static platform::SceneBuilder Builder();
};

}  // namespace busline
