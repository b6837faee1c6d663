/*
 * While a drag lasts, each drag event sets the speed and turns the object at once; Update stands
 * aside until _dragged is cleared, then turns on with the last speed, shrinking it towards zero.
 */
#include "garage/DragRotateObject.h"

#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace busline {

void DragRotateObject::OnBeginDrag(const platform::PointerEventData& /*event*/) {
  _dragged = true;
}

void DragRotateObject::OnDrag(const platform::PointerEventData& event) {
  _rotationVelocity = event.delta.x * rotationSpeed;
  Turn(_rotationVelocity);
}

void DragRotateObject::OnEndDrag(const platform::PointerEventData& /*event*/) {
  _dragged = false;
}

// Once less is left than a frame takes away, the turn stops rather than rock back and forth.
void DragRotateObject::Update() {
  // The limit is a few times the smallest normal float, so in effect this asks whether the speed
  // is zero.
  if (_dragged || std::abs(_rotationVelocity) < 8.0f * std::numeric_limits<float>::min()) {
    return;
  }
  // At 60 frames a second 0.2 goes each frame, so a drag that ended at 3 degrees a frame rests
  // after about 15 frames.
  const float decrement = platform::Time::deltaTime() * rotationDamping;
  if (std::abs(_rotationVelocity) <= decrement) {
    _rotationVelocity = 0.0f;
    return;
  }
  _rotationVelocity -= decrement * (_rotationVelocity >= 0.0f ? 1.0f : -1.0f);
  Turn(_rotationVelocity);
}

void DragRotateObject::Turn(float degrees) {
  platform::Transform& t = transform();
  t.SetLocalRotation(t.localRotation() *
                     glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace busline
