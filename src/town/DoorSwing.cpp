/*
 * Turns the hinge each frame by the animator's eased "Open" blend; Awake needs both already in
 * place.
 */
#include "town/DoorSwing.h"

#include <cassert>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"

namespace busline {

void DoorSwing::Awake() {
  animator = gameObject().GetComponent<platform::Animator>();
  assert(animator && hinge && "DoorSwing: give the door an Animator and its hinge");
}

void DoorSwing::LateUpdate() {
  const float open = animator->GetBoolBlend("Open");
  // Negative yaw carries the leaf's free +x edge out towards +z; a blend of 0.5 gives -47.5
  // degrees.
  hinge->SetLocalRotation(
      glm::angleAxis(glm::radians(-kOpenDegrees * open), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace busline
