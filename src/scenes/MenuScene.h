// The scene "Main", the menu: where every run arrives after the splash and where every session
// returns to.
#pragma once

#include "platform/core/SceneBuild.h"

namespace busline {

class MenuScene {
 public:
  // One more level button than the highest "CM_Levels" the career stores (50).
  static constexpr int kCareerLevels = 51;
  static platform::SceneBuilder Builder();
};

}  // namespace busline
