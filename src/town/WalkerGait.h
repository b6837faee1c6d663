// Walks a town walker's figure: its legs and arms swing at the pace its mover takes it, come to
// rest while the mover waits, and the whole body lies face down once the walker is knocked over
// (the animator's "Dead").
#pragma once

#include <array>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "traffic/Movement.h"

namespace busline {

class WalkerGait : public platform::Component {
 public:
  // Children of this walker, set by its builder; they live and die with it. The body turns
  // about the hips, each limb hangs down from its joint; index 0 is left.
  struct Limbs {
    platform::Transform* body = nullptr;
    std::array<platform::Transform*, 2> arms{};
    std::array<platform::Transform*, 2> legs{};
  };

  Limbs limbs;
  float hipHeight = 0.95f;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  // On this walker.
  platform::Animator* animator = nullptr;
  Movement* movement = nullptr;
  float stride = 0.0f;  // 0 standing to 1 walking, eased
  float phase = 0.0f;   // radians into the walk cycle
};

}  // namespace busline
