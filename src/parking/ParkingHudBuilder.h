// The screens of the parking scene on one canvas named after it, in the driving HUD's look: coins
// and parked levels, the pause button, the minimap, the on-screen driving controls, the fill bar
// shown while the bus settles into the bay, and the success, pause, coins-for-a-video and loading
// panels, written straight into the parking controller's scene references, and the table of what
// each of their buttons does, by the buttons' paths. Controls carry stable names
// ("Parking/LevelComplete/Next").
#pragma once

#include <string_view>

#include "parking/ParkingScene.h"
#include "platform/core/Scene.h"
#include "session/HudBuilder.h"

namespace busline {

class ParkingManager;

class ParkingHudBuilder {
 public:
  struct Hud {
    // The controller's screen references, filled in place; the recipe adds the yard, the buses
    // and the cameras to the same struct before it hands it over.
    ParkingScene refs;
    platform::GameObject* canvas = nullptr;
    platform::GameObject* driving = nullptr;  // the HUD under the panels
    HudBuilder::Pedals pedals;
    // The pause key presses these; every button's action is in the wiring table.
    platform::Button* pause = nullptr;
    platform::Button* pauseResume = nullptr;
  };

  // The panels and the fill bar are built hidden, as the parking controller expects them.
  static Hud Build(platform::Scene& scene, std::string_view sceneName);
  // What each button does on the parking controller; reward videos are placed as
  // "<scene>_<what>".
  static void Wire(const Hud& hud, ParkingManager& parking, std::string_view sceneName);
};

}  // namespace busline
