// A slow walk to a set point that ends seated and hands the bus back; runs only on passengers
// whose scene data enable it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {
class Animator;
}  // namespace platform

namespace busline {

class MoveToSit : public platform::Component {
 public:
  static constexpr float kSpeed = 0.25f;
  static constexpr float kArrivalDistance = 0.4f;

  platform::Ref<platform::Transform> toMovePoint;
  platform::Ref<platform::Animator> anim;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace busline
