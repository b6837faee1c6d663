// The speedometer of a HUD: a round dial low on the right, between the engine-start button and
// the pedals, with a needle, its scale and the speed in digits. Any HUD that shows a bus calls
// it with its scene's bus list.
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace busline {

class SpeedHandler;

class SpeedometerBuilder {
 public:
  // `vehicles` are the scene's buses by bus index; the chosen one is read from the start.
  static SpeedHandler* Build(platform::Scene& scene, platform::GameObject& hud,
                             std::vector<platform::Ref<platform::Transform>> vehicles);
};

}  // namespace busline
