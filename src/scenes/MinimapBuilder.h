// The minimap's camera high above the bus, drawing into the texture the HUD's round map shows,
// and the GPS route line on the layer that camera draws the route on: the guidance every scene
// the bus is driven in shares.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "world/GpsHandler.h"

namespace busline {

class MinimapBuilder {
 public:
  struct Views {
    platform::GameObject* camera = nullptr;  // with its MapLookAtCamera
    GpsHandler* gps = nullptr;               // on the route line's object
  };

  // Both active; the scene's controllers point them at the bus and the goal.
  static Views Build(platform::Scene& scene);
};

}  // namespace busline
