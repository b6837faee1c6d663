// Tells a town walker's figure how fast its mover takes it, so that it strides while it goes and
// stands while its look-out holds it back.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "traffic/Movement.h"

namespace busline {

class WalkerGait : public platform::Component {
 protected:
  void Awake() override;
  void Update() override;

 private:
  // On this walker.
  platform::Animator* animator = nullptr;
  Movement* movement = nullptr;
};

}  // namespace busline
