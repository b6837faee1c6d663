// Turns the pointer into UI events, once per frame: hover, press, a click on release over the
// listener that was pressed, a drag once the pointer has moved past a small threshold (a drag
// is no click), and the mouse wheel's turns. Screen coordinates are pixels, origin at the
// top-left corner, y down.
//
// A component rather than an engine module: it must read the input sampled for this frame and
// run in the Update pass like the game code its clicks call, which also keeps it working while
// the time scale is 0 (pause panels). Each scene with UI carries one (or one is kept across
// loads); only `Instance` dispatches.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class EventSystem : public Component {
 public:
  static inline Ref<EventSystem> Instance;

  float dragThreshold = 10.0f;  // pixels the pointer moves from the press before a drag begins

  // The pointer listener a tap at `screenPosition` reaches, as the canvases were laid out last:
  // the nearest one above the top-most raycast target there. Null where nothing takes the pointer.
  static Component* PointerTargetAt(glm::vec2 screenPosition);
  // A tap delivered at once, as a finger's down and up within one frame: the listener at
  // `screenPosition` gets down, up and click. Returns it, or null when nothing was there. Taps by
  // name (tests, the autopilot, the command line) come this way, so they miss what a finger
  // would miss.
  static Component* Tap(glm::vec2 screenPosition);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Takes over as Instance when the place is free; false while another one dispatches.
  bool Claim();
  void Press(PointerEventData& event);
  void Drag(const PointerEventData& event);
  void BeginDrag(const PointerEventData& event);
  // `clicks`: a release over the pressed listener clicks it.
  void Release(const PointerEventData& event, bool clicks);
  void Hover(const PointerEventData& event);
  // The wheel's turn goes to what is under the pointer, pressed or not.
  void Scroll(PointerEventData& event);
  // Ends hover, press and drag as if the pointer had left and been lifted.
  void Abandon(const PointerEventData& event);

  glm::vec2 lastPosition{0.0f};
  glm::vec2 pressPosition{0.0f};
  bool pressing = false;
  bool draggingNow = false;
  Ref<Component> hoverTarget;  // a PointerListener
  Ref<Component> pressTarget;  // a PointerListener; cleared when the press becomes a drag
  Ref<Component> dragTarget;   // a DragListener
};

}  // namespace platform
