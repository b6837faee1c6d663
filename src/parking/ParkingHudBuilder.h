// The screens of the parking scene on one canvas named after it, in the driving HUD's look: coins
// and parked levels, the pause button, the on-screen driving controls, the fill bar shown while
// the bus settles into the bay, and the success, pause, coins-for-a-video and loading panels.
// Controls carry stable names ("Parking/LevelComplete/Next").
#pragma once

#include <string_view>

#include "platform/core/Scene.h"
#include "session/HudBuilder.h"

namespace busline {

class ParkingHudBuilder {
 public:
  struct Hud : HudBuilder::Hud {
    platform::Button* pauseSkipLevel = nullptr;
    platform::Button* freeCoins = nullptr;
    platform::GameObject* parkingBar = nullptr;
    platform::Image* parkingFill = nullptr;
  };

  // The panels and the fill bar are built hidden, as the parking controller expects them.
  static Hud Build(platform::Scene& scene, std::string_view sceneName);
};

}  // namespace busline
