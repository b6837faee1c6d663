// A walker knocked down by the bus: it lies where it fell, costs the player the crash penalty,
// and five seconds later it is back in its walking state, hidden until its zone sends it out.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/physics/CapsuleCollider.h"
#include "rides/Pedestrian.h"
#include "traffic/Movement.h"

namespace busline {

class Dead : public Pedestrian {
 public:
  static constexpr float kLyingSeconds = 5.0f;

  // Taken from the walker when the component is enabled.
  platform::Ref<platform::Animator> animator;
  platform::Ref<Movement> movement;
  platform::Ref<Dead> dead;
  platform::Ref<platform::CapsuleCollider> collider;

  void KnockDown(glm::vec3 push) override;
  glm::vec3 WalkingVelocity() const override;

 protected:
  void OnEnable() override;

 private:
  void TakeParts();
  platform::Routine ResetAI();
  // The walker's own look-out, which must not set a fallen walker going again.
  void SetLookOutEnabled(bool value);
};

}  // namespace busline
