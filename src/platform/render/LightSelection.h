// Which of the scene's lamps the mesh shader gets this frame: it has room for a few, so the
// ones that can light what the camera sees, nearest to the eye first.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Light.h"

namespace platform {

// A light as the renderer sees it: world space, its colour already scaled by its intensity.
struct LightSample {
  LightType type = LightType::Point;
  glm::vec3 position{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // where a spot shines
  glm::vec3 color{1.0f};
  float range = 0.0f;
  float spotAngle = 60.0f;  // degrees, the whole cone
};

class LightSelection {
 public:
  static constexpr std::size_t kMaxLights = 16;  // the mesh shader's arrays
  // A lamp's light falls off as (1 - d²/range²)² / (1 + kFalloff·d²) at distance d.
  static constexpr float kFalloff = 0.02f;

  // Cosines of the angles off a lamp's axis where its light starts to fade and where it ends;
  // a point light takes in every direction.
  struct Cone {
    float innerCos = -1.0f;
    float outerCos = -2.0f;
  };
  static Cone ConeOf(const LightSample& light);

  // At most `limit` of `lights`, nearest to `eye` first, leaving out those that give no light,
  // whose reach lies wholly outside the view of `viewProjection`, or whose nearest lit point is
  // farther from the eye than `visible` (where the fog has swallowed everything).
  static std::vector<LightSample> Select(std::vector<LightSample> lights, glm::vec3 eye,
                                         const glm::mat4& viewProjection,
                                         float visible = std::numeric_limits<float>::infinity(),
                                         std::size_t limit = kMaxLights);
  // Whether the sphere of `radius` about `centre` reaches into the view of `viewProjection`.
  static bool Reaches(const glm::mat4& viewProjection, glm::vec3 centre, float radius);
};

}  // namespace platform
