// A lamp in the scene: a street light (point) or a headlight (spot). State only: the renderer
// lights the meshes near each enabled light on an active object; the sun is the scene's own.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace platform {

enum class LightType { Point, Spot };

class Light : public Component {
 public:
  LightType type = LightType::Point;
  glm::vec3 color{1.0f, 0.9f, 0.75f};
  float intensity = 1.0f;
  float range = 12.0f;      // metres; nothing is lit beyond it
  float spotAngle = 60.0f;  // degrees, the whole cone of a spot, which shines along forward
};

}  // namespace platform
