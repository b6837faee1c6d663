/*
 * Each frame Update turns the sampled mouse state into calls on pointer, drag and scroll
 * listeners. It refreshes the canvas layouts first, because hits are tested against what was laid
 * out last, then handles press, drag and release, and after them hover and wheel. Targets are
 * found once at the press and kept in Refs until the release. As a callback may disable or destroy
 * objects, targets are mostly checked again with Live before they are called. Only the component
 * that holds Instance gets this far.
 */
#include "platform/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragListener.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/PointerListener.h"
#include "platform/ui/ScrollListener.h"

namespace platform {

namespace {
// The nearest enabled component implementing `Listener` on the hit object or above it.
template <class Listener>
Component* ListenerAbove(const Graphic* hit) {
  // The raycast result may be passed in unchecked: a miss finds no listener.
  if (!hit) {
    return nullptr;
  }
  // The walk starts at the hit object itself. A disabled listener is passed over, so the event
  // reaches the next enabled one further up; on one object the first match in component order
  // wins.
  for (const Transform* t = &hit->transform(); t; t = t->parent()) {
    for (const auto& component : t->gameObject().Components()) {
      if (component->isActiveAndEnabled() && dynamic_cast<Listener*>(component.get())) {
        return component.get();
      }
    }
  }
  return nullptr;
}

// Events go only to listeners that still exist and run.
template <class Listener>
Listener* Live(Component* target) {
  // The target is kept as a Component so that a Ref can hold it, and is cast to the listener
  // interface again for each use.
  return target && target->isActiveAndEnabled() ? dynamic_cast<Listener*>(target) : nullptr;
}
}  // namespace

Component* EventSystem::PointerTargetAt(glm::vec2 screenPosition) {
  return ListenerAbove<PointerListener>(GraphicRaycaster::Raycast(screenPosition));
}

Component* EventSystem::Tap(glm::vec2 screenPosition) {
  Component* target = PointerTargetAt(screenPosition);
  // The press position equals the position and the delta is zero. The press, hover and drag state
  // of Instance is left alone.
  PointerEventData event{screenPosition, glm::vec2(0.0f), screenPosition};
  if (auto* listener = Live<PointerListener>(target)) {
    listener->OnPointerDown(event);
  }
  // Looked up again, as on a release: the press may have switched the listener off.
  if (auto* listener = Live<PointerListener>(target)) {
    listener->OnPointerUp(event);
    listener->OnPointerClick(event);
  }
  return target;
}

void EventSystem::OnEnable() {
  Claim();
  // Without this the first delta would be measured from an outdated position, at first from (0,
  // 0).
  lastPosition = Input::mousePosition();
}

void EventSystem::OnDisable() {
  if (Instance == this) {
    // Listeners get their closing events while this is still Instance; only then is the place free
    // for another system to claim in its Update.
    Abandon(PointerEventData{lastPosition, glm::vec2(0.0f), pressPosition});
    Instance.Reset();
  }
}

void EventSystem::Update() {
  if (!Claim()) {
    return;
  }
  Canvas::UpdateShownLayouts();
  const glm::vec2 position = Input::mousePosition();
  PointerEventData event{position, position - lastPosition, pressPosition};
  lastPosition = position;
  if (Input::GetMouseButtonUp() && Input::GetMouseButton()) {
    Release(event, true);  // lifted and pressed again since the last frame
    Press(event);
  } else {
    // A press and release within one frame run in this order, so a quick tap still clicks.
    if (Input::GetMouseButtonDown()) {
      Press(event);
    }
    Drag(event);
    if (Input::GetMouseButtonUp()) {
      Release(event, true);
    }
  }
  Hover(event);
  Scroll(event);
}

bool EventSystem::Claim() {
  if (!Instance) {
    Instance = this;
  }
  return Instance == this;
}

void EventSystem::Press(PointerEventData& event) {
  const Graphic* hit = GraphicRaycaster::Raycast(event.position);
  pressing = true;
  draggingNow = false;
  // Both copies are set, since the event was built with the previous press's position and still
  // goes to Drag, Release and Hover.
  pressPosition = event.pressPosition = event.position;
  pressTarget = ListenerAbove<PointerListener>(hit);
  dragTarget = ListenerAbove<DragListener>(hit);
  if (auto* listener = Live<PointerListener>(pressTarget.Get())) {
    listener->OnPointerDown(event);
  }
}

void EventSystem::Drag(const PointerEventData& event) {
  if (!pressing) {
    return;
  }
  // With the default threshold of 10, a press at (100, 100) becomes a drag at (106, 108), exactly
  // 10 pixels away. That same frame then also sends OnDrag if the pointer moved.
  if (!draggingNow && glm::distance(event.position, pressPosition) >= dragThreshold &&
      Live<DragListener>(dragTarget.Get())) {
    BeginDrag(event);
  }
  if (draggingNow && event.delta != glm::vec2(0.0f)) {
    if (auto* listener = Live<DragListener>(dragTarget.Get())) {
      listener->OnDrag(event);
    }
  }
}

void EventSystem::BeginDrag(const PointerEventData& event) {
  draggingNow = true;
  Component* pressed = pressTarget.Get();
  // If both listeners sit on one object, the press target stays and still gets its OnPointerUp
  // from Release.
  if (pressed && &pressed->gameObject() != &dragTarget->gameObject()) {
    pressTarget.Reset();  // a press that became a drag of something else clicks nothing
    if (auto* listener = Live<PointerListener>(pressed)) {
      listener->OnPointerUp(event);
    }
  }
  if (auto* listener = Live<DragListener>(dragTarget.Get())) {
    listener->OnBeginDrag(event);
  }
}

void EventSystem::Release(const PointerEventData& event, bool clicks) {
  // The state is cleared first: a listener may disable this system or press again.
  const Ref<Component> pressed = pressTarget, dragged = dragTarget;
  const bool wasDragging = draggingNow;
  pressing = draggingNow = false;
  pressTarget.Reset();
  dragTarget.Reset();
  if (auto* listener = Live<PointerListener>(pressed.Get())) {
    listener->OnPointerUp(event);
    if (clicks && PointerTargetAt(event.position) == pressed.Get()) {
      listener->OnPointerClick(event);
    }
  }
  if (auto* listener = Live<DragListener>(dragged.Get()); listener && wasDragging) {
    listener->OnEndDrag(event);
  }
}

void EventSystem::Hover(const PointerEventData& event) {
  Component* now = PointerTargetAt(event.position);
  if (now == hoverTarget.Get()) {
    return;
  }
  const Ref<Component> previous = hoverTarget;
  // Stored before the callbacks run, and read again from the Ref below, so an entered object that
  // the exit handler disables or destroys gets no OnPointerEnter.
  hoverTarget = now;
  if (auto* listener = Live<PointerListener>(previous.Get())) {
    listener->OnPointerExit(event);
  }
  if (auto* listener = Live<PointerListener>(hoverTarget.Get())) {
    listener->OnPointerEnter(event);
  }
}

void EventSystem::Scroll(PointerEventData& event) {
  // Filled in last, so the frame's earlier events carry a zero scrollDelta.
  event.scrollDelta = Input::mouseScrollDelta();
  if (event.scrollDelta == glm::vec2(0.0f)) {
    return;
  }
  if (auto* listener = Live<ScrollListener>(
          ListenerAbove<ScrollListener>(GraphicRaycaster::Raycast(event.position)))) {
    listener->OnScroll(event);
  }
}

void EventSystem::Abandon(const PointerEventData& event) {
  if (pressing) {
    // No click is sent, though the pointer may still be over the pressed listener; a running drag
    // gets its OnEndDrag.
    Release(event, false);
  }
  const Ref<Component> previous = hoverTarget;
  hoverTarget.Reset();
  if (auto* listener = Live<PointerListener>(previous.Get())) {
    listener->OnPointerExit(event);
  }
}

}  // namespace platform
