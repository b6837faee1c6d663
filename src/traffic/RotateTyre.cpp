/*
 * Turns the wheel by a frame's share of rotation on each Update, unless StopAI's shared flag is
 * off.
 */
#include "traffic/RotateTyre.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "traffic/StopAI.h"

namespace busline {

void RotateTyre::Update() {
  if (!StopAI::RotateTyre) {
    return;
  }
  // At 360 degrees a second, a frame of 0.02 s adds 7.2 degrees.
  const glm::quat spin(glm::radians(rotation * platform::Time::deltaTime()));
  transform().SetLocalRotation(transform().localRotation() * spin);
}

}  // namespace busline
