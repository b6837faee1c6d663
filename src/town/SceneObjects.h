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
  // The layer of the volumes a mover carries that wait only for other movers (a car's look-out,
  // the bus's door and seat): they pass over the town's fixed colliders, whose triangles they
  // would otherwise be tested against at every step, and over the traffic's zones.
  static constexpr int kMoverVolumeLayer = 13;
  // A drawn, solid box of `size` standing on the ground with its centre at `centre` (x, z).
  static platform::GameObject* Building(platform::Scene& scene, std::string name,
                                        platform::Transform& parent, glm::vec2 centre,
                                        glm::vec3 size, glm::vec4 color);
};

}  // namespace busline
