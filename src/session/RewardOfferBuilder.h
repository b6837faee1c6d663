// The timed reward offer of free mode: a panel ("FreeMode/RewardOffer/Watch") that pops up every
// 40 seconds of driving and pays coins for a video watched to its end.
#pragma once

#include <string_view>

#include "platform/core/Scene.h"
#include "session/HudBuilder.h"
#include "session/Manager.h"

namespace busline {

class RewardOfferBuilder {
 public:
  // The offer's panel; nothing outside free mode. The manager belongs to the scene being built
  // and pays the coins.
  static platform::GameObject* Build(platform::Scene& scene, const HudBuilder::Hud& hud,
                                     std::string_view sceneName, Manager& manager);
};

}  // namespace busline
