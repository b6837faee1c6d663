// Small steps every scene builder repeats: an object placed on a pose, a drawn box, a solid or
// trigger box volume. The builders keep the scene they build alive while they use these.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "town/TownLayout.h"

namespace busline {

class SceneObjects {
 public:
  static platform::GameObject* Create(platform::Scene& scene, std::string name,
                                      platform::Transform* parent = nullptr);
  // An object at `pose` on the ground (world space), under `parent`.
  static platform::GameObject* Place(platform::Scene& scene, std::string name,
                                     const TownLayout::Pose& pose,
                                     platform::Transform* parent = nullptr);
  // An object at `localPosition` under `parent`.
  static platform::GameObject* Child(platform::Scene& scene, std::string name,
                                     platform::Transform& parent, glm::vec3 localPosition);
  // Draws `object` as a box of `size` whose base sits on the object's origin.
  static void DrawBox(platform::GameObject& object, glm::vec3 size, glm::vec4 color);
  // A box volume of `size` whose base sits on the object's origin.
  static platform::BoxCollider* AddVolume(platform::GameObject& object, glm::vec3 size,
                                          bool trigger);
  // A drawn, solid box of `size` standing on the ground with its centre at `centre` (x, z).
  static platform::GameObject* Building(platform::Scene& scene, std::string name,
                                        platform::Transform& parent, glm::vec2 centre,
                                        glm::vec3 size, glm::vec4 color);
};

}  // namespace busline
