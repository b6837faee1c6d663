/*
 * Stops the spinners that still exist, then hands the pointer event to each drag target that is
 * present, the end of a drag included.
 */
#include "garage/UIDrage.h"

namespace busline {

void UIDrage::OnDrag(const platform::PointerEventData& event) {
  for (const platform::Ref<BaseRotate>& spinner : spinners) {
    if (spinner) {
      spinner->SetEnabled(false);
    }
  }
  if (DragRotateObject* bus = targetObject.Get()) {
    bus->OnDrag(event);
  }
  if (DragRotateObject* ground = baseGround.Get()) {
    ground->OnDrag(event);
  }
}

void UIDrage::OnEndDrag(const platform::PointerEventData& event) {
  OnDrag(event);
}

}  // namespace busline
