#include "platform/render/ShadowBox.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {

namespace {

constexpr float kTiny = 1e-4f;

glm::vec3 Normalised(glm::vec3 v, glm::vec3 fallback) {
  const float length = glm::length(v);
  return std::isfinite(length) && length > kTiny ? v / length : fallback;
}

// The sun's own axes, with no position: the grid the box's centre is snapped to.
glm::mat4 SunRotation(glm::vec3 towardsSun) {
  // A sun straight overhead has no sideways direction of its own: north stands in.
  const glm::vec3 up = std::abs(towardsSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  return glm::lookAtLH(glm::vec3(0.0f), -towardsSun, up);
}

// The flat direction the viewer looks in; straight down (the minimap) keeps the box centred.
glm::vec3 FlatAhead(glm::vec3 viewForward) {
  return Normalised({viewForward.x, 0.0f, viewForward.z}, glm::vec3(0.0f));
}

}  // namespace

glm::mat4 ShadowBox::Fit(glm::vec3 eye, glm::vec3 viewForward, glm::vec3 towardsSun,
                         int resolution) {
  const glm::vec3 sun = Normalised(towardsSun, glm::vec3(0, 1, 0));
  const glm::mat4 rotation = SunRotation(sun);
  const glm::vec3 ahead = FlatAhead(viewForward) * kAhead;
  const glm::vec3 centre{eye.x + ahead.x, 0.0f, eye.z + ahead.z};
  const float texel = 2.0f * kHalfWidth / static_cast<float>(resolution > 0 ? resolution : 1);
  glm::vec4 inSun = rotation * glm::vec4(centre, 1.0f);
  inSun.x = std::round(inSun.x / texel) * texel;
  inSun.y = std::round(inSun.y / texel) * texel;
  const glm::mat4 projection =
      glm::orthoLH_NO(inSun.x - kHalfWidth, inSun.x + kHalfWidth, inSun.y - kHalfWidth,
                      inSun.y + kHalfWidth, inSun.z - kSunDistance, inSun.z + kSunDistance);
  return projection * rotation;
}

}  // namespace platform
