// The garage's showroom: a hall with walls, wall lamps, a jointed floor and a roller door, a round
// turntable, a solid top the shown bus lands on, and a thin volume over it that tells when a bus
// lands.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "town/TownLayout.h"

namespace busline {

class ShowroomBuilder {
 public:
  struct Showroom {
    platform::GameObject* turntable = nullptr;      // turns about its own up axis
    platform::GameObject* landing = nullptr;        // the trigger over its top
    platform::GameObject* startPosition = nullptr;  // where a bus is dropped from
    platform::GameObject* camera = nullptr;
    TownLayout::Pose busPose;  // a bus's pose on the turntable
  };

  static Showroom Build(platform::Scene& scene);
};

}  // namespace busline
