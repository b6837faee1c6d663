/*
 * Follows one pointer by its id: a press on the stick stores the id, later frames look only for
 * that id, and once it is gone the stick centres.
 */
#include "platform/ui/OnScreenStick.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void OnScreenStick::Update() {
  const std::vector<Pointer> pointers = Input::Pointers();
  const auto taken = std::find_if(pointers.begin(), pointers.end(), [this](const Pointer& p) {
    // A free stick takes only a press that is new this frame, so a finger sliding in does not grab
    // it. A taken one skips the hit test and may be dragged outside.
    return pointerId ? p.id == *pointerId : p.pressedThisFrame && Hits(p.position);
  });
  if (taken == pointers.end()) {
    pointerId.reset();
    direction = glm::vec2(0.0f);
    return;
  }
  pointerId = taken->id;
  direction = DirectionTo(taken->position);
}

void OnScreenStick::OnDisable() {
  pointerId.reset();
  direction = glm::vec2(0.0f);
}

bool OnScreenStick::Hits(glm::vec2 screenPosition) const {
  const Graphic* hit = GraphicRaycaster::Raycast(screenPosition);
  return hit && hit->transform().IsChildOf(transform());
}

glm::vec2 OnScreenStick::DirectionTo(glm::vec2 screenPosition) {
  // Both in UI world space (y up), so up the screen reads as forward.
  const Rect area = RectTransform::Of(gameObject()).worldRect();
  const float radius = 0.5f * std::min(area.width(), area.height());
  if (radius <= 0.0f) {
    return glm::vec2(0.0f);
  }
  const glm::vec2 offset = (Canvas::ScreenToWorld(screenPosition) - area.center()) / radius;
  const float length = glm::length(offset);
  // In an area of 200 by 100 the radius is 50: a pointer 25 to the right gives (0.5, 0), one 100
  // to the right is cut from (2, 0) to (1, 0).
  return length > 1.0f ? offset / length : offset;
}

}  // namespace platform
