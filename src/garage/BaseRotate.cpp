/*
 * Turns by rotaion times the frame's seconds, multiplied on the right so the axes turn with the
 * object.
 */
#include "garage/BaseRotate.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace busline {

void BaseRotate::Update() {
  platform::Transform& t = transform();
  t.SetLocalRotation(t.localRotation() *
                     glm::quat(glm::radians(rotaion * platform::Time::deltaTime())));
}

}  // namespace busline
