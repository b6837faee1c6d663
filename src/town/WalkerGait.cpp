#include "town/WalkerGait.h"

#include <cassert>

#include "platform/core/GameObject.h"

namespace busline {

void WalkerGait::Awake() {
  animator = gameObject().GetComponent<platform::Animator>();
  movement = gameObject().GetComponent<Movement>();
  assert(animator && movement && "WalkerGait: add it to a figure that has a Movement");
}

void WalkerGait::Update() {
  animator->SetFloat("Speed", movement->enabled() ? movement->speed : 0.0f);
}

}  // namespace busline
