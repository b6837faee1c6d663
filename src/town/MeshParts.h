// Drawn pieces of a larger figure or vehicle: a child object with a mesh, placed, scaled and
// coloured, and no collider, so that the owner's own colliders stay its only body.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Mesh.h"
#include "platform/core/MeshRenderer.h"

namespace busline {

class MeshParts {
 public:
  // A child of `parent` drawing `mesh` scaled by `scale` around `centre` (local to `parent`).
  static platform::MeshRenderer* Add(platform::Transform& parent, std::string name,
                                     const platform::MeshPtr& mesh, glm::vec3 centre,
                                     glm::vec3 scale, glm::vec4 colour);
  // The same with the unit box: a box of `size` centred on `centre`.
  static platform::MeshRenderer* Box(platform::Transform& parent, std::string name,
                                     glm::vec3 centre, glm::vec3 size, glm::vec4 colour);
};

}  // namespace busline
