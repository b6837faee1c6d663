/*
 * Makes a drawn child in one call: the object is created in the parent's own scene, placed and
 * scaled in the parent's local space, then given a mesh filter and a renderer. Box goes through
 * Add with the shared unit box, whose side of 1 makes the scale equal the size.
 */
#include "town/MeshParts.h"

#include <utility>

#include "platform/core/MeshFilter.h"
#include "platform/core/Scene.h"
#include "town/PrimitiveMeshes.h"

namespace busline {

platform::MeshRenderer* MeshParts::Add(platform::Transform& parent, std::string name,
                                       const platform::MeshPtr& mesh, glm::vec3 centre,
                                       glm::vec3 scale, glm::vec4 colour) {
  platform::GameObject* part = parent.gameObject().scene().CreateObject(std::move(name), &parent);
  part->transform().SetLocalPosition(centre);
  part->transform().SetLocalScale(scale);
  // Several parts can share one mesh, so size and colour stay on the part itself.
  part->AddComponent<platform::MeshFilter>()->mesh = mesh;
  auto* look = part->AddComponent<platform::MeshRenderer>();
  look->color = colour;
  return look;
}

platform::MeshRenderer* MeshParts::Box(platform::Transform& parent, std::string name,
                                       glm::vec3 centre, glm::vec3 size, glm::vec4 colour) {
  return Add(parent, std::move(name), PrimitiveMeshes::UnitBox(), centre, size, colour);
}

}  // namespace busline
