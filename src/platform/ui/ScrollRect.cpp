/*
 * Scrolls a content panel by shifting its anchored position. Dragging, the wheel, a normalized
 * position and an item to reveal are each turned into an offset in the scroll view's own space,
 * which MoveContent converts for the panel's parent. Drag, wheel and item moves are masked by the
 * allowed axes and, in Clamped mode, followed by Clamp, which measures the panel again and pulls
 * it back. Without content nothing moves.
 */
#include "platform/ui/ScrollRect.h"

#include <cassert>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
// A world-space movement from `start`, seen in the local space of `space`.
glm::vec2 MoveIn(const Transform& space, glm::vec3 start, glm::vec3 move) {
  // Subtracting two converted points cancels the translation of `space`, leaving only its rotation
  // and scale.
  return glm::vec2(space.InverseTransformPoint(start + move) - space.InverseTransformPoint(start));
}
}  // namespace

glm::vec2 ScrollRect::normalizedPosition() const {
  RectTransform* panel = Content();
  if (!panel) {
    return glm::vec2(0.0f);
  }
  const Rect view = RectTransform::Of(gameObject()).rect();
  const Rect shown = ContentInView(*panel);
  const glm::vec2 hidden = shown.size - view.size;
  // With a view from 0 to 100 and content 300 wide starting at -50, 200 units are hidden and the
  // result is 50 / 200 = 0.25. The test also avoids dividing by zero when the sizes match.
  return glm::vec2(hidden.x > 0.0f ? (view.min.x - shown.min.x) / hidden.x : 0.0f,
                   hidden.y > 0.0f ? (view.min.y - shown.min.y) / hidden.y : 0.0f);
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
  RectTransform* panel = Content();
  if (!panel) {
    return;
  }
  if (movementType == MovementType::Clamped) {
    value = glm::clamp(value, 0.0f, 1.0f);
  }
  const Rect view = RectTransform::Of(gameObject()).rect();
  const Rect shown = ContentInView(*panel);
  const glm::vec2 hidden = glm::max(shown.size - view.size, 0.0f);
  // The inverse of normalizedPosition: 0.25 of 200 hidden units puts the content's low edge at
  // -50. `scrolls` then leaves an axis with nothing hidden where it is.
  const glm::vec2 wanted = view.min - value * hidden;
  const glm::vec2 scrolls(hidden.x > 0.0f ? 1.0f : 0.0f, hidden.y > 0.0f ? 1.0f : 0.0f);
  MoveContent(*panel, (wanted - shown.min) * scrolls);
}

void ScrollRect::OnBeginDrag(const PointerEventData& /*event*/) {
  isDragging = true;
  if (!Content()) {
    spdlog::warn("scroll view \"{}\" has no content to scroll", gameObject().name);
  }
}

void ScrollRect::OnDrag(const PointerEventData& event) {
  RectTransform* panel = Content();
  if (!panel) {
    return;
  }
  // Screen pixels grow downwards, the UI's y upwards.
  const glm::vec3 worldMove(event.delta.x, -event.delta.y, 0.0f);
  const glm::vec2 move = MoveIn(transform(), transform().position(), worldMove);
  MoveContent(*panel, move * AllowedAxes());
  if (movementType == MovementType::Clamped) {
    Clamp(*panel);
  }
}

void ScrollRect::OnEndDrag(const PointerEventData& /*event*/) {
  isDragging = false;
}

void ScrollRect::OnScroll(const PointerEventData& event) {
  RectTransform* panel = Content();
  if (!panel) {
    return;
  }
  // The wheel's y is away from the player; a sideways list takes the stronger of both turns.
  glm::vec2 move(-event.scrollDelta.x, -event.scrollDelta.y);
  // One notch towards the player gives y = -1, so move.y is 1 and move.x becomes -1: the content
  // slides left and shows what lies to its right. The leftover y is masked out below.
  if (horizontal && !vertical && std::abs(move.y) > std::abs(move.x)) {
    move.x = -move.y;
  }
  MoveContent(*panel, move * scrollSensitivity * AllowedAxes());
  if (movementType == MovementType::Clamped) {
    Clamp(*panel);
  }
}

void ScrollRect::ScrollIntoView(const RectTransform& item, float margin) {
  RectTransform* panel = Content();
  if (!panel) {
    return;
  }
  assert(item.transform().IsChildOf(panel->transform()) &&
         "ScrollRect::ScrollIntoView: the item must be part of the content");
  const Rect view = RectTransform::Of(gameObject()).rect();
  const Rect shown = item.RectInSpaceOf(transform());
  // The margin shrinks where the view has no room for it around the item.
  const glm::vec2 spare = glm::max((view.size - shown.size) * 0.5f, 0.0f);
  // A 90-unit item in a 100-unit view leaves 5 per side, so a margin of 20 becomes 5; an item
  // larger than the view gets none.
  const glm::vec2 edge = glm::min(glm::vec2(margin), spare);
  const glm::vec2 low = view.min + edge;
  const glm::vec2 high = view.max() - edge;
  glm::vec2 move(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    // The low edge is tested first, so an item sticking out on both sides is aligned by its left
    // or lower edge. An item already inside gets no move.
    if (shown.min[axis] < low[axis]) {
      move[axis] = low[axis] - shown.min[axis];
    } else if (shown.max()[axis] > high[axis]) {
      move[axis] = high[axis] - shown.max()[axis];
    }
  }
  MoveContent(*panel, move * AllowedAxes());
  if (movementType == MovementType::Clamped) {
    Clamp(*panel);
  }
}

void ScrollRect::OnEnable() {
  RectTransform::Of(gameObject()).clipper = this;
  transform().MarkTreeChanged();
}

void ScrollRect::OnDisable() {
  RectTransform* placed = gameObject().GetComponent<RectTransform>();
  // Another clipper may have been set since, and that one must stay.
  if (placed && placed->clipper == this) {
    placed->clipper = nullptr;
  }
  transform().MarkTreeChanged();
  // Disabling in mid-drag must not leave dragging() true.
  isDragging = false;
}

RectTransform* ScrollRect::Content() const {
  RectTransform* panel = content.Get();
  assert((!panel || panel->transform().IsChildOf(transform())) &&
         "ScrollRect: the content must be a descendant of the scroll view's object");
  return panel;
}

Rect ScrollRect::ContentInView(const RectTransform& panel) const {
  return panel.RectInSpaceOf(transform());
}

void ScrollRect::MoveContent(RectTransform& panel, glm::vec2 offset) {
  const glm::vec3 start = transform().position();
  // The offset goes through world space because the panel's parent may be scaled or turned
  // relative to the view.
  const glm::vec3 worldMove = transform().TransformPoint(glm::vec3(offset, 0.0f)) - start;
  panel.SetAnchoredPosition(panel.anchoredPosition() +
                            MoveIn(*panel.transform().parent(), start, worldMove));
  // Clamp measures the panel straight after a move, so the layout has to be current by then.
  panel.UpdateLayout();
}

void ScrollRect::Clamp(RectTransform& panel) {
  const Rect view = RectTransform::Of(gameObject()).rect();
  const Rect shown = ContentInView(panel);
  // Larger content must cover the view; smaller content stays inside it.
  const glm::vec2 farEdge = view.max() - shown.size;
  // For a view from 0 to 100, content of 300 may start between -200 and 0, and content of 40
  // between 0 and 60. Taking min and max keeps the bounds ordered in both cases.
  const glm::vec2 low = glm::min(view.min, farEdge);
  const glm::vec2 high = glm::max(view.min, farEdge);
  const glm::vec2 clamped = glm::clamp(shown.min, low, high);
  MoveContent(panel, (clamped - shown.min) * AllowedAxes());
}

glm::vec2 ScrollRect::AllowedAxes() const {
  return glm::vec2(horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f);
}

}  // namespace platform
