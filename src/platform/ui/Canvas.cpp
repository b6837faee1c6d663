/*
 * Holds the screen size all canvases share, lists the enabled canvases in drawing order and works
 * out each one's scale from its reference resolution. World space here is screen pixels with y
 * pointing up. The layout itself is RectTransform's work, started at the canvas's object by
 * LayOutTree; LayoutCurrent and KeepLayout compare and record what the last one was based on, so
 * that an unchanged tree can be recognised.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
// False for NaN too.
bool Positive(glm::vec2 value) {
  return value.x > 0.0f && value.y > 0.0f;
}
}  // namespace

float Canvas::scaleFactor() const {
  if (!Positive(referenceResolution)) {
    if (!reportedBadResolution) {
      reportedBadResolution = true;
      spdlog::error("canvas \"{}\": reference resolution {}x{} is not positive; drawn unscaled",
                    gameObject().name, referenceResolution.x, referenceResolution.y);
    }
    return 1.0f;
  }
  // Blending in log space keeps a canvas that matches "half width, half height" symmetric:
  // twice as wide and half as high gives scale 1.
  const glm::vec2 ratio = screen / referenceResolution;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // A match of 0 follows the width alone, 1 the height alone. For a reference of 800x600 on a
  // 1600x600 screen the ratios are 2 and 1, and a match of 0.5 gives 1.41.
  return std::exp2(std::lerp(std::log2(ratio.x), std::log2(ratio.y), match));
}

glm::vec2 Canvas::size() const {
  return screen / scaleFactor();
}

void Canvas::SetScreenSize(glm::vec2 pixels) {
  if (!Positive(pixels)) {
    spdlog::error("screen size {}x{} ignored: it must be positive", pixels.x, pixels.y);
    return;
  }
  screen = pixels;
}

glm::vec2 Canvas::ScreenToWorld(glm::vec2 screenPosition) {
  return {screenPosition.x, screen.y - screenPosition.y};
}

glm::vec2 Canvas::WorldToScreen(glm::vec2 worldPosition) {
  return {worldPosition.x, screen.y - worldPosition.y};
}

void Canvas::ForceUpdateCanvases() {
  for (Canvas* canvas : ActiveCanvases()) {
    canvas->LayOutTree(false);
  }
}

void Canvas::UpdateShownLayouts() {
  for (Canvas* canvas : ActiveCanvases()) {
    canvas->LayOutTree(true);
  }
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
  // A copy, so a canvas enabled or disabled while a caller walks the list does not disturb the
  // walk. Equal sorting orders keep the order of enabling.
  std::vector<Canvas*> ordered = enabled;
  std::stable_sort(ordered.begin(), ordered.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return ordered;
}

void Canvas::Awake() {
  RectTransform::Of(gameObject());
}

void Canvas::OnEnable() {
  enabled.push_back(this);
}

void Canvas::OnDisable() {
  std::erase(enabled, this);
}

void Canvas::LateUpdate() {
  LayOutTree(true);
}

void Canvas::LayOutTree(bool shownOnly) {
  // PlaceOnScreen writes local values as if they were world ones, which holds only without a
  // parent.
  assert(!transform().parent() &&
         "Canvas: a canvas must sit on a root object; put the UI under the canvas instead");
  RectTransform& root = RectTransform::Of(gameObject());
  shownOnly ? root.UpdateShownLayout() : root.UpdateLayout();
}

Canvas::LayoutInputs Canvas::CurrentLayoutInputs() const {
  return {transform().treeStamp(), screen, referenceResolution, matchWidthOrHeight};
}

bool Canvas::LayoutCurrent(bool shownOnly) const {
  // A layout that left out the hidden objects serves only callers who want the shown ones; a full
  // layout serves both.
  return laidOut && *laidOut == CurrentLayoutInputs() && (shownOnly || laidOutHidden);
}

void Canvas::KeepLayout(bool shownOnly) {
  laidOut = CurrentLayoutInputs();  // the layout's own moves included
  laidOutHidden = !shownOnly;
}

void Canvas::PlaceOnScreen() {
  const float scale = scaleFactor();
  transform().SetLocalPosition({screen * 0.5f, 0.0f});
  transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  transform().SetLocalScale(glm::vec3(scale));
}

}  // namespace platform
