/*
 * Converts the screen point to UI world space, then walks the canvases and each draw list
 * backwards, so that what is drawn last is hit first.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace platform {

namespace {
Graphic* HitIn(const Canvas& canvas, glm::vec2 world) {
  const std::vector<Canvas::DrawItem>& items = canvas.drawList();
  for (auto item = items.rbegin(); item != items.rend(); ++item) {
    Graphic* graphic = item->graphic.Get();
    // The list dates from the last layout, so the graphic's state is checked afresh. The clip is
    // tested apart from the rectangle because a scroll view may hide part of a graphic.
    if (graphic && graphic->raycastTarget && graphic->isActiveAndEnabled() &&
        item->clip.Contains(world) && item->worldRect.Contains(world)) {
      return graphic;
    }
  }
  return nullptr;
}
}  // namespace

Graphic* GraphicRaycaster::Raycast(glm::vec2 screenPosition) {
  const glm::vec2 world = Canvas::ScreenToWorld(screenPosition);
  const std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    if (Graphic* hit = HitIn(**canvas, world)) {
      return hit;
    }
  }
  return nullptr;
}

}  // namespace platform
