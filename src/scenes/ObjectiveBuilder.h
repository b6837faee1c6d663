// The guidance of a driving scene: the objective line on its HUD and the beacon over the next
// place to go, wired to the scene's route and engine-start button.
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "session/HudBuilder.h"

namespace busline {

class GpsHandler;
class ObjectiveLine;

class ObjectiveBuilder {
 public:
  // `moreCovers` are panels over the HUD that other builders made (the ride board, the level's
  // dialogue and story); null entries are parts the scene does without.
  static ObjectiveLine* Build(platform::Scene& scene, const HudBuilder::Hud& hud, GpsHandler& route,
                              const std::vector<platform::GameObject*>& moreCovers);
};

}  // namespace busline
