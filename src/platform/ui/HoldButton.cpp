/*
 * Polls rather than listens: each Update raycasts every pointer that Input reports, and one hit on
 * this object or below it is enough to show the held tint.
 */
#include "platform/ui/HoldButton.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"

namespace platform {

bool HoldButton::held() const {
  if (!isActiveAndEnabled()) {
    return false;
  }
  const std::vector<Pointer> pointers = Input::Pointers();
  return std::any_of(pointers.begin(), pointers.end(), [this](const Pointer& pointer) {
    const Graphic* hit = GraphicRaycaster::Raycast(pointer.position);
    return hit && hit->transform().IsChildOf(transform());
  });
}

void HoldButton::Update() {
  ShowHeld(held());
}

void HoldButton::OnDisable() {
  // No Update follows while disabled, so the held tint would otherwise stay on.
  ShowHeld(false);
}

void HoldButton::ShowHeld(bool value) {
  if (auto* graphic = gameObject().GetComponent<Graphic>()) {
    graphic->tint = value ? heldTint : glm::vec4(1.0f);
  }
}

}  // namespace platform
