// The scene "DayScene", the open world by day: ride after ride through the shared town, without a
// clock.
#pragma once

#include "platform/core/SceneBuild.h"

namespace busline {

class DayScene {
 public:
  static constexpr const char* kName = "DayScene";
  static platform::SceneBuilder Builder();
};

}  // namespace busline
