/*
 * Wraps object creation with the placement, drawing and collision that builders need. DrawBox puts
 * the visible box on a scaled child, while AddVolume puts the collider on the object itself; both
 * lift their box by half its height so that the object's origin is at the base. Building combines
 * the two with one size, so what is seen and what is solid coincide.
 */
#include "town/SceneObjects.h"

#include <utility>

#include "platform/core/MeshFilter.h"
#include "platform/core/MeshRenderer.h"
#include "town/PrimitiveMeshes.h"

namespace busline {

platform::GameObject* SceneObjects::Create(platform::Scene& scene, std::string name,
                                           platform::Transform* parent) {
  return scene.CreateObject(std::move(name), parent);
}

// The pose is set in world space after parenting, so the parent's own position does not shift the
// object; Child, by contrast, places it relative to its parent.
platform::GameObject* SceneObjects::Place(platform::Scene& scene, std::string name,
                                          const TownLayout::Pose& pose,
                                          platform::Transform* parent) {
  platform::GameObject* object = scene.CreateObject(std::move(name), parent);
  object->transform().SetPositionAndRotation(pose.position, pose.rotation());
  return object;
}

platform::GameObject* SceneObjects::Child(platform::Scene& scene, std::string name,
                                          platform::Transform& parent, glm::vec3 localPosition) {
  platform::GameObject* object = scene.CreateObject(std::move(name), &parent);
  object->transform().SetLocalPosition(localPosition);
  return object;
}

void SceneObjects::DrawBox(platform::GameObject& object, glm::vec3 size, glm::vec4 color) {
  // The box mesh is a unit cube: a child scaled to size keeps the object itself unscaled.
  platform::GameObject* shape =
      object.scene().CreateObject(object.name + "Shape", &object.transform());
  // A box 6 high is centred at 3 and so spans 0 to 6.
  shape->transform().SetLocalPosition({0.0f, size.y / 2.0f, 0.0f});
  shape->transform().SetLocalScale(size);
  shape->AddComponent<platform::MeshFilter>()->mesh = PrimitiveMeshes::UnitBox();
  shape->AddComponent<platform::MeshRenderer>()->color = color;
}

platform::BoxCollider* SceneObjects::AddVolume(platform::GameObject& object, glm::vec3 size,
                                               bool trigger) {
  auto* volume = object.AddComponent<platform::BoxCollider>();
  volume->size = size;
  volume->center = {0.0f, size.y / 2.0f, 0.0f};
  volume->isTrigger = trigger;
  return volume;
}

platform::GameObject* SceneObjects::Building(platform::Scene& scene, std::string name,
                                             platform::Transform& parent, glm::vec2 centre,
                                             glm::vec3 size, glm::vec4 color) {
  platform::GameObject* building = scene.CreateObject(std::move(name), &parent);
  // The second component of `centre` is the world z, and the base is at height 0 wherever the
  // parent stands.
  building->transform().SetPosition({centre.x, 0.0f, centre.y});
  DrawBox(*building, size, color);
  AddVolume(*building, size, false);
  return building;
}

}  // namespace busline
