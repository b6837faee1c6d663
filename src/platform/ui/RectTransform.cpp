/*
 * Computes the rectangles of UI objects from their anchors, pivot, size and offset, and writes the
 * resulting positions into their Transforms. A layout starts at the root of the tree and walks
 * down, handing each child its parent's rectangle, matrix and clip in a ParentFrame. With a canvas
 * on the root, the walk also fills its draw list, and is skipped while nothing it depends on has
 * changed. The read methods climb the parents for the current rectangle, but take world positions
 * from the Transforms, so those are as fresh as the last layout.
 */
#include "platform/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace platform {

namespace {
// Translation × rotation × scale, built directly: layout makes one per UI object per frame.
glm::mat4 LocalMatrix(const Transform& t) {
  // Scaling the columns of the rotation matrix applies the scale before the rotation; the last
  // column is the translation.
  glm::mat4 local = glm::mat4_cast(t.localRotation());
  const glm::vec3 scale = t.localScale();
  local[0] *= scale.x;
  local[1] *= scale.y;
  local[2] *= scale.z;
  local[3] = glm::vec4(t.localPosition(), 1.0f);
  return local;
}

std::array<glm::vec3, 4> CornersOf(const glm::mat4& toWorld, const Rect& own) {
  // The corners lie in the plane z = 0, so the third column plays no part.
  const auto at = [&](float x, float y) {
    return glm::vec3(toWorld[0] * x + toWorld[1] * y + toWorld[3]);
  };
  const glm::vec2 low = own.min, high = own.max();
  return {at(low.x, low.y), at(low.x, high.y), at(high.x, high.y), at(high.x, low.y)};
}

// Depth is dropped. For a rotated rectangle the box is larger than the rectangle itself.
Rect BoundingBox(const std::array<glm::vec3, 4>& corners) {
  glm::vec2 low(corners[0]), high(corners[0]);
  for (const glm::vec3& corner : corners) {
    low = glm::min(low, glm::vec2(corner));
    high = glm::max(high, glm::vec2(corner));
  }
  return Rect{low, high - low};
}

// What an object without a RectTransform hands its children: its parent's rectangle, seen from
// where the object sits.
Rect PassedOn(const Rect& parentRect, const GameObject& object) {
  // Only the position is taken into account, not rotation or scale. A parent rectangle starting at
  // (-50, -50) seen from an object at (10, 0) starts at (-60, -50).
  return Rect{parentRect.min - glm::vec2(object.transform().localPosition()), parentRect.size};
}

Rect Intersection(const Rect& a, const Rect& b) {
  const glm::vec2 low = glm::max(a.min, b.min);
  // Rectangles that don't meet give size zero instead of a negative one: spans 0 to 10 and 20 to
  // 30 give 10 - 20 = -10, raised to 0. Such a clip contains no point.
  return Rect{low, glm::max(glm::min(a.max(), b.max()) - low, glm::vec2(0.0f))};
}
}  // namespace

struct RectTransform::ParentFrame {
  Rect rect;          // in the parent's space
  glm::mat4 toWorld;  // the parent's local-to-world matrix
  Rect clip;          // the part of the screen in which the parent lets its children be hit
  Canvas* canvas;     // collects the draw list; null for a tree without a canvas
  bool shownOnly;     // inactive children are passed over
};

Rect RectTransform::rect() const {
  return LayoutRectOf(gameObject());
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  // The rectangle follows the current placement values, while the matrix holds positions from the
  // last layout. After a change, lay out first or the two may not match.
  return CornersOf(transform().localToWorldMatrix(), rect());
}

Rect RectTransform::RectInSpaceOf(const Transform& space) const {
  std::array<glm::vec3, 4> corners = GetWorldCorners();
  for (glm::vec3& corner : corners) {
    corner = space.InverseTransformPoint(corner);
  }
  return BoundingBox(corners);
}

Rect RectTransform::worldRect() const {
  return BoundingBox(GetWorldCorners());
}

Rect RectTransform::canvasRect() const {
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  return canvas ? RectInSpaceOf(canvas->transform()) : worldRect();
}

void RectTransform::UpdateLayout() {
  LayOutTree(false);
}

void RectTransform::UpdateShownLayout() {
  LayOutTree(true);
}

void RectTransform::LayOutTree(bool shownOnly) {
  GameObject& root = transform().root().gameObject();
  Canvas* canvas = root.GetComponent<Canvas>();
  // A tree without a canvas on its root has no record of its last layout, so it is walked on every
  // call.
  if (canvas) {
    if (canvas->LayoutCurrent(shownOnly)) {
      return;
    }
    canvas->items.clear();
    // Must come before the walk, which reads the root's Transform to build the matrices of
    // everything below.
    canvas->PlaceOnScreen();
  }
  LayOut(root, ParentFrame{Rect{}, glm::mat4(1.0f), Rect{glm::vec2(0.0f), Canvas::screenSize()},
                           canvas, shownOnly});
  if (canvas) {
    canvas->KeepLayout(shownOnly);
  }
}

void RectTransform::Set(glm::vec2& field, glm::vec2 value) {
  // Setting the same value again, as code that runs each frame may do, does not mark the tree as
  // changed.
  if (field != value) {
    field = value;
    transform().MarkTreeChanged();
  }
}

void RectTransform::OnEnable() {
  transform().MarkTreeChanged();
}

void RectTransform::OnDisable() {
  transform().MarkTreeChanged();
}

RectTransform& RectTransform::Of(GameObject& object) {
  RectTransform* own = object.GetComponent<RectTransform>();
  return own ? *own : *object.AddComponent<RectTransform>();
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
  // With a parent 200 wide, anchors at 0 and 1 and a sizeDelta of -20, the width is 200 - 20 =
  // 180; a pivot of 0.5 puts the left edge at -90.
  const glm::vec2 span = parentRect.size * (placement.anchorMax - placement.anchorMin);
  const glm::vec2 size = span + placement.sizeDelta;
  return Rect{-size * placement.pivot, size};
}

glm::vec2 RectTransform::PivotPositionIn(const Rect& parentRect) const {
  const glm::vec2 low = parentRect.min + parentRect.size * placement.anchorMin;
  const glm::vec2 high = parentRect.min + parentRect.size * placement.anchorMax;
  // The pivot fraction also picks the point between the anchors. For a parent from -100 to 100
  // with anchors 0 and 1, a pivot of 0.5 gives 0, to which the offset is added.
  return low + (high - low) * placement.pivot + placement.anchoredPosition;
}

Rect RectTransform::LayoutRectOf(const GameObject& object) {
  if (const Canvas* canvas = object.GetComponent<Canvas>()) {
    // Centred on the origin and independent of any parent, so the climb through ParentLayoutRect
    // ends here.
    return Rect{-canvas->size() * 0.5f, canvas->size()};
  }
  const Rect parentRect = ParentLayoutRect(object);
  if (const RectTransform* own = object.GetComponent<RectTransform>()) {
    return own->RectIn(parentRect);
  }
  return PassedOn(parentRect, object);
}

Rect RectTransform::ParentLayoutRect(const GameObject& object) {
  const Transform* parent = object.transform().parent();
  // A root has an empty parent rectangle, so its anchors add nothing and its size is sizeDelta
  // alone.
  return parent ? LayoutRectOf(parent->gameObject()) : Rect{};
}

// One walk down the tree carries each parent's matrix along, instead of every object climbing
// to the root again.
void RectTransform::LayOut(GameObject& object, const ParentFrame& parent) {
  RectTransform* placed = object.GetComponent<RectTransform>();
  Transform& moved = object.transform();
  Rect own;
  // The canvas object keeps the position PlaceOnScreen gave it; anchors don't move it.
  if (parent.canvas && &parent.canvas->gameObject() == &object) {
    own = LayoutRectOf(object);
  } else if (placed) {
    // Layout decides x and y only; the object's own z is kept.
    const glm::vec3 position{placed->PivotPositionIn(parent.rect), moved.localPosition().z};
    if (position != moved.localPosition()) {
      moved.SetLocalPosition(position);
    }
    own = placed->RectIn(parent.rect);
  } else {
    own = PassedOn(parent.rect, object);
  }
  ParentFrame frame{own, parent.toWorld * LocalMatrix(moved), parent.clip, parent.canvas,
                    parent.shownOnly};
  // A full layout also positions inactive objects, but they never enter the draw list. Parents are
  // added before their children, which gives the back-to-front order.
  if (parent.canvas && placed && object.activeInHierarchy()) {
    const Rect world = BoundingBox(CornersOf(frame.toWorld, own));
    for (Graphic* graphic : placed->graphics) {
      parent.canvas->items.push_back(Canvas::DrawItem{graphic, world, parent.clip});
    }
    if (placed->clipper) {
      // Narrowed after this object's own graphics were added, so a scroll view clips its children
      // but not itself. Nested scroll views clip to the area they share.
      frame.clip = Intersection(frame.clip, world);
    }
  }
  for (Transform* child : moved.Children()) {
    // Skipping an inactive child skips everything below it too, so positions there stay as they
    // were.
    if (!frame.shownOnly || child->gameObject().activeSelf()) {
      LayOut(child->gameObject(), frame);
    }
  }
}

}  // namespace platform
