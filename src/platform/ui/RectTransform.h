// The rectangle of a UI object, placed in its parent's rectangle by anchors, pivot, size and
// offset (anchors and pivot are fractions of the parent's and of its own size, y up). Layout
// writes the result into the object's Transform, so UI points convert between spaces like any
// other points (InverseTransformPoint of a scroll view, for instance).
#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace platform {

class Canvas;
class Graphic;
class ScrollRect;

class RectTransform final : public Component {
 public:
  // Set through the setters, which tell the canvas above that its layout is out of date.
  glm::vec2 anchorMin() const { return placement.anchorMin; }
  glm::vec2 anchorMax() const { return placement.anchorMax; }
  glm::vec2 pivot() const { return placement.pivot; }
  // The size beyond the span between the anchors.
  glm::vec2 sizeDelta() const { return placement.sizeDelta; }
  // The pivot's offset from where the anchors put it.
  glm::vec2 anchoredPosition() const { return placement.anchoredPosition; }
  void SetAnchorMin(glm::vec2 value) { Set(placement.anchorMin, value); }
  void SetAnchorMax(glm::vec2 value) { Set(placement.anchorMax, value); }
  void SetPivot(glm::vec2 value) { Set(placement.pivot, value); }
  void SetSizeDelta(glm::vec2 value) { Set(placement.sizeDelta, value); }
  void SetAnchoredPosition(glm::vec2 value) { Set(placement.anchoredPosition, value); }

  // The object's rectangle in its own space, whose origin is the pivot.
  Rect rect() const;
  // Bounding box of the four corners in the local space of `space`, as laid out last.
  Rect RectInSpaceOf(const Transform& space) const;
  // In world space, which for the UI is screen pixels with the origin bottom-left and y up.
  Rect worldRect() const;
  // In the space of the canvas above, in reference-resolution units.
  Rect canvasRect() const;
  // Lower-left, upper-left, upper-right, lower-right.
  std::array<glm::vec3, 4> GetWorldCorners() const;

  // Lays out the whole UI tree this object is in (its canvas, if it has one) from the current
  // values, including what is inactive, so that positions can be read before it is shown.
  void UpdateLayout();
  // Lays out only what is shown of it: what the canvases draw and the pointer hits, each frame.
  // A hidden panel (the many of a HUD) costs nothing until it is shown, and is laid out then,
  // before it is drawn.
  void UpdateShownLayout();

  // The object's RectTransform, added if it has none: every UI component needs one.
  static RectTransform& Of(GameObject& object);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Graphic;
  friend class ScrollRect;
  struct ParentFrame;  // what a parent hands each child during layout

  Rect RectIn(const Rect& parentRect) const;
  glm::vec2 PivotPositionIn(const Rect& parentRect) const;
  // The rectangle that `object`'s children are laid out in, in `object`'s own space. An object
  // without a RectTransform passes its parent's rectangle on, so plain grouping objects work.
  static Rect LayoutRectOf(const GameObject& object);
  static Rect ParentLayoutRect(const GameObject& object);
  void LayOutTree(bool shownOnly);
  static void LayOut(GameObject& object, const ParentFrame& parent);

  struct Placement {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};
    glm::vec2 anchoredPosition{0.0f};
  };

  void Set(glm::vec2& field, glm::vec2 value);

  Placement placement;
  std::vector<Graphic*> graphics;  // the enabled ones on this object, which unregister on disable
  ScrollRect* clipper = nullptr;   // an enabled scroll view on this object
};

}  // namespace platform
