// The camera behind the driver on foot: it follows him at head height as he walks to the bus,
// keeping its direction, so that the walking stick's "up" stays the way he first faced.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace busline {

class DriverCameraBuilder {
 public:
  static platform::GameObject* Build(platform::Scene& scene, platform::GameObject& driver);
};

}  // namespace busline
