// The camera behind the driver on foot: it follows him at head height as he walks to the bus,
// and the player turns it round him by dragging the free part of the screen, with the mouse or
// a finger; the walking stick's "up" is the way it looks.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace busline {

class DriverCameraBuilder {
 public:
  // `controls`: the full-screen object of the on-foot controls, under which the drag area lies.
  static platform::GameObject* Build(platform::Scene& scene, platform::GameObject& driver,
                                     platform::GameObject& controls);
};

}  // namespace busline
