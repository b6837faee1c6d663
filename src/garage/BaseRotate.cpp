/*
 * Scales the degrees per second by the frame time and multiplies on the right, so turns follow
 * local axes.
 */
#include "garage/BaseRotate.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace busline {

void BaseRotate::Update() {
  const glm::vec3 turn = glm::radians(rotaion * platform::Time::deltaTime());
  transform().SetLocalRotation(transform().localRotation() * glm::quat(turn));
}

}  // namespace busline
