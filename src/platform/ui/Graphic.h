// Base of everything a canvas draws (images, texts). The renderer reads the colour; the pointer
// hits a graphic only where it is a raycast target. An enabled graphic is known to its
// RectTransform, so layout finds what to draw without searching every component.
#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace platform {

class RectTransform;

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};      // red, green, blue, alpha in [0, 1]
  glm::vec4 tint{1.0f};       // multiplies `color` when drawn: a button's state shows here
  bool raycastTarget = true;  // false lets the pointer through to what lies below

  RectTransform& rectTransform() const;
  glm::vec4 drawnColor() const { return color * tint; }

 protected:
  void OnEnable() final;
  void OnDisable() final;
};

}  // namespace platform
