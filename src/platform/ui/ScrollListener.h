// Implemented by a component that the mouse wheel moves: the event system sends each turn of the
// wheel to the nearest such component above the graphic under the pointer.
#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

class ScrollListener {
 public:
  virtual ~ScrollListener() = default;
  virtual void OnScroll(const PointerEventData& event) = 0;
};

}  // namespace platform
