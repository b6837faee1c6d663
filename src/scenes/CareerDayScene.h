// The scene "CareerDayScene", the career scene: numbered levels of tasks against the clock, in the
// shared town.
#pragma once

#include "platform/core/SceneBuild.h"

namespace busline {

class CareerDayScene {
 public:
  static constexpr const char* kName = "CareerDayScene";
  static platform::SceneBuilder Builder();
};

}  // namespace busline
