// The ride board of the open-world scenes: a phone on the driving HUD with a pool of ride cards
// ("DayScene/HUD/RideBoard/Cards/Card0/Accept"), its blocker and its one-time tutorial. An
// accepted card closes the board and dispatches its ride: a woman's card a high-fare ride, a
// man's a low-fare one.
#pragma once

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace busline {

class RideBoardBuilder {
 public:
  static constexpr int kCards = 10;

  // On the driving HUD `hud`; nothing in the career scene, whose rides are the level's.
  static void Build(platform::Scene& scene, platform::GameObject& hud, std::string_view sceneName,
                    bool career);
};

}  // namespace busline
