// Turns an object about its own up axis by horizontal drags, and lets the turn run on after the
// finger lifts, slowing evenly until it rests.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/DragListener.h"

namespace busline {

class DragRotateObject : public platform::Component, public platform::DragListener {
 public:
  float rotationSpeed = 0.3f;      // degrees per pixel dragged
  float rotationDamping = 12.0f;   // degrees a frame lost per second once let go
  float _rotationVelocity = 0.0f;  // degrees a frame
  bool _dragged = false;

  void OnBeginDrag(const platform::PointerEventData& event) override;
  void OnDrag(const platform::PointerEventData& event) override;
  void OnEndDrag(const platform::PointerEventData& event) override;

 protected:
  void Update() override;

 private:
  // A positive angle turns it anticlockwise seen from above, as a drag to the right does.
  void Turn(float degrees);
};

}  // namespace busline
