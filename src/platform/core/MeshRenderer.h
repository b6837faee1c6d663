// How the geometry of a mesh filter on the same object looks. State only: the renderer reads it,
// and an object without one is drawn in the default grey.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace platform {

class MeshRenderer : public Component {
 public:
  glm::vec4 color{0.7f, 0.7f, 0.7f, 1.0f};
  // Light of its own (a lamp's bulb, a lit window, a headlight), shown even in the dark.
  glm::vec3 emission{0.0f};
  bool castShadows = true;
};

}  // namespace platform
