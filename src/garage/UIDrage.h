// The showroom's drag panel: a drag across it turns the shown bus and the platform under it, and
// stops the showroom's spinners for good: from then on the player turns them.
#pragma once

#include <vector>

#include "garage/BaseRotate.h"
#include "garage/DragRotateObject.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/DragListener.h"

namespace busline {

class UIDrage : public platform::Component, public platform::DragListener {
 public:
  platform::Ref<DragRotateObject> targetObject;     // the shown bus; the garage sets it
  platform::Ref<DragRotateObject> baseGround;       // the platform, if any
  std::vector<platform::Ref<BaseRotate>> spinners;  // weak: the showroom's

  void OnDrag(const platform::PointerEventData& event) override;
  // The last movement once more, so the turn runs on from it.
  void OnEndDrag(const platform::PointerEventData& event) override;
};

}  // namespace busline
