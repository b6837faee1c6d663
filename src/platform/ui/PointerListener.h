// Implemented by a component that reacts to the pointer over its object or the UI objects below
// it: the event system sends each event to the nearest such component above the hit graphic.
#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

class PointerListener {
 public:
  virtual ~PointerListener() = default;
  virtual void OnPointerEnter(const PointerEventData& /*event*/) {}
  virtual void OnPointerExit(const PointerEventData& /*event*/) {}
  virtual void OnPointerDown(const PointerEventData& /*event*/) {}
  virtual void OnPointerUp(const PointerEventData& /*event*/) {}
  // A press and a release over the same listener that did not turn into a drag.
  virtual void OnPointerClick(const PointerEventData& /*event*/) {}
};

}  // namespace platform
