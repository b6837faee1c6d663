#include "world/CameraDragArea.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"

namespace busline {

// A drag of a control below which this area lies comes up to it too: only one pressed on the
// area itself turns the camera.
void CameraDragArea::OnBeginDrag(const platform::PointerEventData& event) {
  const platform::Graphic* pressed = platform::GraphicRaycaster::Raycast(event.pressPosition);
  dragging = pressed && &pressed->gameObject() == &gameObject();
  if (dragging && follow && platform::Input::touchCount() == 0) {
    follow->pointerOrbit = true;
  }
}

void CameraDragArea::OnDrag(const platform::PointerEventData& /*event*/) {
  if (dragging && rotation) {
    rotation->RotateCamera(platform::Input::touchCount() > 0);
  }
}

void CameraDragArea::OnEndDrag(const platform::PointerEventData& /*event*/) {
  Release();
}

void CameraDragArea::OnDisable() {
  Release();
}

void CameraDragArea::Release() {
  dragging = false;
  if (follow) {
    follow->pointerOrbit = false;
  }
}

}  // namespace busline
