// The free part of a screen whose pointer also works buttons and a stick: a drag that begins on
// it, on none of the controls over it, turns the orbit camera. The mouse turns it by the pointer
// axes (the camera's own orbit), a finger by the touch orbit. Put it on a full-screen object with
// a raycast target, below the controls.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/DragListener.h"
#include "world/CameraFollow.h"
#include "world/CameraRotation.h"

namespace busline {

class CameraDragArea : public platform::Component, public platform::DragListener {
 public:
  // Weak: the cameras of the same scene.
  platform::Ref<CameraFollow> follow;
  platform::Ref<CameraRotation> rotation;

  void OnBeginDrag(const platform::PointerEventData& event) override;
  void OnDrag(const platform::PointerEventData& event) override;
  void OnEndDrag(const platform::PointerEventData& event) override;

 protected:
  void OnDisable() override;

 private:
  void Release();

  bool dragging = false;
};

}  // namespace busline
