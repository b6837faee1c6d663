// The showroom's drag panel: a drag across it turns the shown bus and the platform under it.
#pragma once

#include "garage/DragRotateObject.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/DragListener.h"

namespace busline {

class UIDrage : public platform::Component, public platform::DragListener {
 public:
  platform::Ref<DragRotateObject> targetObject;  // the shown bus; the garage sets it
  platform::Ref<DragRotateObject> baseGround;    // the platform, if any

  void OnDrag(const platform::PointerEventData& event) override;
  // The last movement once more, so the turn runs on from it.
  void OnEndDrag(const platform::PointerEventData& event) override;
};

}  // namespace busline
