// Bands of different heights one under the other from the top of the parent at one corner
// (the HUD's counters): each band starts a gap below the last, so a new band pushes the ones
// below it down instead of asking for every offset under it to be typed again.
#pragma once

#include <glm/vec2.hpp>

#include "uikit/Look.h"
#include "uikit/Placement.h"

namespace busline {

class Stack {
 public:
  // Anchored at `anchor` of the parent (its top edge: {0, 1} top left), the first band's top
  // `margin` below it.
  Stack(glm::vec2 anchor, float margin, float gap = Look::kHudGap);

  // Takes the next band, `height` tall.
  void Next(float height);
  // A part of `size` in the current band, its centre `x` from the anchor.
  Placement At(glm::vec2 size, float x) const;

 private:
  glm::vec2 anchor;
  float gap;
  float top;            // of the next band, from the anchor (negative: below it)
  float centre = 0.0f;  // of the current band
};

}  // namespace busline
