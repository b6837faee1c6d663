// Gives a game object its geometry (drawn by a renderer, used by a mesh collider or a bake).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Mesh.h"

namespace platform {

class MeshFilter : public Component {
 public:
  MeshPtr mesh;
};

}  // namespace platform
