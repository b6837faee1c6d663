// Where the parts of a screen go, stated as order and spacing instead of typed offsets: a row of
// equal slots side by side, a column of them one under the other, each run centred where it is
// asked to be and spaced by Look's gaps. Adding a slot moves the others, not the screen's author.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "uikit/Look.h"
#include "uikit/Placement.h"

namespace busline {

class Layout {
 public:
  // `count` slots of `size`, `gap` apart, the run centred on `centre` in the parent; left to
  // right.
  static std::vector<Placement> Row(glm::vec2 size, int count, glm::vec2 centre = glm::vec2(0.0f),
                                    float gap = Look::kGap);
  // The same one under the other; top to bottom.
  static std::vector<Placement> Column(glm::vec2 size, int count,
                                       glm::vec2 centre = glm::vec2(0.0f), float gap = Look::kGap);
};

}  // namespace busline
