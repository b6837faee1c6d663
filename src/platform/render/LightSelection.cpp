/*
 * Cuts the scene's lamps down to the few worth shading in one view. Select first drops each lamp
 * that fails GivesLight, the distance test or Reaches, then puts the nearest of the rest in order
 * and trims the list to the limit. ConeOf stands apart from that path and turns a spot's angle
 * into the pair of cosines its fade runs between.
 */
#include "platform/render/LightSelection.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

namespace platform {

namespace {

constexpr float kSpotSoftEdge = 0.7f;  // the share of a spot's half angle at full strength

bool GivesLight(const LightSample& light) {
  // A NaN or infinite coordinate makes the sum non-finite; a NaN distance would leave Select
  // without a valid order to sort by.
  return std::isfinite(light.range) && light.range > 0.0f &&
         std::isfinite(light.position.x + light.position.y + light.position.z) &&
         glm::max(light.color.r, glm::max(light.color.g, light.color.b)) > 0.0f;
}

}  // namespace

LightSelection::Cone LightSelection::ConeOf(const LightSample& light) {
  if (light.type != LightType::Spot) {
    return {};
  }
  // A spotAngle of 60 gives a half angle of 30 degrees, so the fade runs from cos 21° = 0.934 to
  // cos 30° = 0.866.
  const float half = glm::radians(std::clamp(light.spotAngle, 1.0f, 179.0f) / 2.0f);
  return {std::cos(half * kSpotSoftEdge), std::cos(half)};
}

bool LightSelection::Reaches(const glm::mat4& viewProjection, glm::vec3 centre, float radius) {
  // The six clip planes are sums and differences of the matrix's rows (w ± x, w ± y, w ± z).
  const glm::mat4 rows = glm::transpose(viewProjection);
  for (int axis = 0; axis < 3; ++axis) {
    for (const float sign : {1.0f, -1.0f}) {
      const glm::vec4 plane = rows[3] + sign * rows[axis];
      const float length = glm::length(glm::vec3(plane));
      // The planes are not of unit length, hence the division. A sphere just off a corner of the
      // view can still pass.
      if (length > 0.0f && (glm::dot(glm::vec3(plane), centre) + plane.w) / length < -radius) {
        return false;
      }
    }
  }
  return true;
}

std::vector<LightSample> LightSelection::Select(std::vector<LightSample> lights, glm::vec3 eye,
                                                const glm::mat4& viewProjection, float visible,
                                                std::size_t limit) {
  std::erase_if(lights, [&](const LightSample& light) {
    return !GivesLight(light) || glm::distance(light.position, eye) - light.range > visible ||
           !Reaches(viewProjection, light.position, light.range);
  });
  const auto nearer = [eye](const LightSample& a, const LightSample& b) {
    return glm::distance(a.position, eye) < glm::distance(b.position, eye);
  };
  const std::size_t kept = std::min(limit, lights.size());
  // Only the kept lamps are put in order; the tail is cut off next.
  std::partial_sort(lights.begin(), lights.begin() + static_cast<std::ptrdiff_t>(kept),
                    lights.end(), nearer);
  lights.resize(kept);
  return lights;
}

}  // namespace platform
