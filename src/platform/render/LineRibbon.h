// The GPS line as a flat band in the ground plane, lifted a little so the road does not hide it.
#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

class LineRenderer;

struct RibbonVertex {
  glm::vec3 position;
  glm::vec4 color;
};

class LineRibbon {
 public:
  static constexpr float kLift = 0.05f;  // metres above the line's points

  // Triangles, three vertices each, along the world-space `points`, with the widths and colours
  // of `style` blended by distance along the line, never narrower than `minWidth` (a map seen
  // from far above keeps the line a few pixels wide). Fewer than two distinct points give none.
  static std::vector<RibbonVertex> Build(const std::vector<glm::vec3>& points,
                                         const LineRenderer& style, float minWidth = 0.0f);
};

}  // namespace platform
