// Hit testing of the pointer against the UI: the top-most raycast target under a screen point,
// as the canvases were laid out last (Canvas::UpdateShownLayouts).
#pragma once

#include <glm/vec2.hpp>

namespace platform {

class Graphic;

class GraphicRaycaster {
 public:
  // Canvases are tried from the top; inside one, later siblings lie over earlier ones and
  // children over their parent. A scroll view hides the parts of its content outside itself.
  // Null when no enabled raycast target of an active object is there. Objects shown since the
  // last layout are not hit before the next one.
  static Graphic* Raycast(glm::vec2 screenPosition);
};

}  // namespace platform
