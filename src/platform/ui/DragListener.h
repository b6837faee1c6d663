// Implemented by a component that is dragged: the event system sends the drag of a press to the
// nearest such component above the graphic that was pressed, once the pointer has moved past the
// drag threshold.
#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

class DragListener {
 public:
  virtual ~DragListener() = default;
  virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
  // Each frame in which the pointer moved during the drag.
  virtual void OnDrag(const PointerEventData& /*event*/) {}
  virtual void OnEndDrag(const PointerEventData& /*event*/) {}
};

}  // namespace platform
