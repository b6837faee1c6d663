// The scene "Parking": one of the parking yards drawn at random, the garage's buses, the cameras,
// the HUD and the parking controller, wired as a designer would; each load is a new level.
#pragma once

#include "platform/core/SceneBuild.h"

namespace busline {

class ParkingYard {
 public:
  static platform::SceneBuilder Builder();
};

}  // namespace busline
