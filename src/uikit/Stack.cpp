/*
 * Walks down from the anchor in negative offsets; Next must take a band before At places parts in
 * it.
 */
#include "uikit/Stack.h"

namespace busline {

Stack::Stack(glm::vec2 anchorAt, float margin, float bandGap)
    : anchor(anchorAt), gap(bandGap), top(-margin) {}

// Margin 20, gap 10, height 40: the centre is -40, the next top -70.
void Stack::Next(float height) {
  centre = top - 0.5f * height;
  top -= height + gap;
}

Placement Stack::At(glm::vec2 size, float x) const {
  return Placement::Corner(anchor, size, {x, centre});
}

}  // namespace busline
