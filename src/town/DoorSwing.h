// Swings a door's leaf open on its hinge as the door's animator says "Open", easing as the
// animator's bools do. Visual only.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace busline {

class DoorSwing : public platform::Component {
 public:
  static constexpr float kOpenDegrees = 95.0f;  // out towards the street

  // The hinge the leaf hangs on: a child of this door, set by its builder.
  platform::Transform* hinge = nullptr;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  platform::Animator* animator = nullptr;  // on this door
};

}  // namespace busline
