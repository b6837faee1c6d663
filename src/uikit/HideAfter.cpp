/*
 * Each enable starts a routine that waits out seconds and then deactivates the object.
 */
#include "uikit/HideAfter.h"

#include "platform/core/GameObject.h"

namespace busline {

void HideAfter::OnEnable() {
  StartRoutine(HideLater());
}

platform::Routine HideAfter::HideLater() {
  co_await platform::WaitForSecondsRealtime(seconds);
  gameObject().SetActive(false);
}

}  // namespace busline
