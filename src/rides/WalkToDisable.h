// A scene figure that walks to its target and vanishes there.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace busline {

class WalkToDisable : public platform::Component {
 public:
  static constexpr float kArrivalDistance = 0.15f;

  platform::Ref<platform::Transform> target;
  float speed = 2.0f;

 protected:
  void Update() override;
};

}  // namespace busline
