/*
 * Sets the Animator's Open flag when a collider tagged Player enters the trigger; nothing here
 * clears it, so leaving changes nothing.
 */
#include "traffic/OpenDoor.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace busline {

void OpenDoor::OnTriggerEnter(platform::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) {
    return;
  }
  if (auto* animator = gameObject().GetComponent<platform::Animator>()) {
    animator->SetBool("Open", true);
  }
}

}  // namespace busline
