// A scroll view: its own rectangle is the window onto a larger content panel below it, which a
// drag or the mouse wheel moves along the allowed axes. Parts of the content outside the view are
// not hit.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/DragListener.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ScrollListener.h"

namespace platform {

class RectTransform;

class ScrollRect : public Component, public DragListener, public ScrollListener {
 public:
  enum class MovementType {
    Unrestricted,  // the content goes wherever it is dragged
    Clamped,       // the content never leaves gaps at the view's edges it could cover
  };

  Ref<RectTransform> content;  // set by the scene builder: a descendant of this object
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  float scrollSensitivity = 60.0f;  // units of this object's space per notch of the wheel

  // (0, 0) shows the content's lower-left corner, (1, 1) its upper-right one; 0 on an axis where
  // the content is no larger than the view.
  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 value);
  bool dragging() const { return isDragging; }
  // Scrolls the least that shows all of `item`, a descendant of the content, with `margin` to
  // spare at the view's edges where there is room for it (a focused button comes into view).
  void ScrollIntoView(const RectTransform& item, float margin = 0.0f);

  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;
  // Turning the wheel towards the player moves on down or, in a list that only scrolls
  // sideways, to the right.
  void OnScroll(const PointerEventData& event) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  RectTransform* Content() const;
  // The content's rectangle in this object's space.
  Rect ContentInView(const RectTransform& panel) const;
  // Moves the content by `offset` of this object's space.
  void MoveContent(RectTransform& panel, glm::vec2 offset);
  void Clamp(RectTransform& panel);
  glm::vec2 AllowedAxes() const;

  bool isDragging = false;
};

}  // namespace platform
