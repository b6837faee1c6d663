// The garage's screen on one canvas named "Selection", over the showroom's camera: the drag
// panel that turns the bus, the coins, the step buttons, the upgrade panel, the offer of an
// unowned bus, play and back, the coins-for-a-video offer and the loading bar, written straight
// into the garage's scene references, and the table of what each button does. Controls carry
// stable names ("Selection/Upgrades/Speed") so that tests and the autopilot press them.
#pragma once

#include "garage/GarageScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "uikit/UiKit.h"

namespace busline {

class Garage;

class GarageBuilder {
 public:
  struct Screen {
    GarageScene refs;  // what the garage's controller is wired with, less the buses
    platform::GameObject* canvas = nullptr;
  };

  static Screen Build(platform::Scene& scene);
  // What each of the screen's buttons does on the garage, each named by its path.
  static void Wire(const Screen& screen, Garage& garage);
};

}  // namespace busline
