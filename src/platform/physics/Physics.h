// Scene queries against the physics world. They see transforms moved by code and colliders
// added since the last fixed step.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;

class Physics {
 public:
  static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
  // Every layer but "Ignore Raycast" (layer 2), as that layer's name promises.
  static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
  // Longer rays are cut here: the town is far smaller, and Bullet's float precision is kept.
  static constexpr float kMaxRayDistance = 10000.0f;

  // The nearest collider along the ray within `maxDistance`; triggers only with `hitTriggers`.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      RaycastHit* hit = nullptr, std::uint32_t layerMask = kDefaultRaycastLayers,
                      bool hitTriggers = false);
  // Colliders that overlap the sphere, each once.
  static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                              std::uint32_t layerMask = kAllLayers,
                                              bool hitTriggers = false);
  // Colliders of the two layers neither push nor report each other from the next time they
  // meet (pairs already touching are left as they are); a setting of the run, kept across scenes.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace platform
