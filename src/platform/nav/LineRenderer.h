// A polyline in 3D (the GPS route): its points, widths and colours. Drawing is the renderer's
// part; this is the state it reads.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

class LineRenderer : public Component {
 public:
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f};
  bool useWorldSpace = true;  // false: the points are in this object's local space

  int positionCount() const { return static_cast<int>(points.size()); }
  // Growing adds points at the origin; shrinking drops the last ones.
  void SetPositionCount(int count);
  void SetPosition(int index, glm::vec3 position);
  glm::vec3 GetPosition(int index) const;
  // Replaces the whole line: the count becomes the number of `positions`.
  void SetPositions(const std::vector<glm::vec3>& positions);
  const std::vector<glm::vec3>& positions() const { return points; }

 private:
  std::vector<glm::vec3> points;
};

}  // namespace platform
