// Puts a bus's drawn wheels where its vehicle kit has the real ones, turning with the road and
// with the steering, after the physics of the frame.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/vehicle/CarController.h"

namespace busline {

class WheelModels : public platform::Component {
 public:
  // One per wheel of the bus's CarController, in its order; set by the bus's builder, children
  // of this bus that live and die with it.
  std::vector<platform::Transform*> wheels;

  // Metres from its mount beyond which a wheel's reported place is stale rather than sprung.
  static constexpr float kFarFromMount = 1.0f;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  platform::CarController* car = nullptr;  // on this bus
};

}  // namespace busline
