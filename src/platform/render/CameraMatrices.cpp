/*
 * Builds a camera's view matrix from its position and rotation, and its projection from its clip
 * planes and lens, replacing unusable input before glm divides by it.
 */
#include "platform/render/CameraMatrices.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Camera.h"
#include "platform/core/Transform.h"

namespace platform {

namespace {

constexpr float kSmallestNear = 0.01f;

}  // namespace

glm::mat4 CameraMatrices::View(const Transform& camera) {
  // The conjugate of a unit quaternion is its inverse; the translation applies first, so the world
  // turns about the eye.
  return glm::mat4_cast(glm::conjugate(camera.rotation())) *
         glm::translate(glm::mat4(1.0f), -camera.position());
}

glm::mat4 CameraMatrices::Projection(const Camera& camera, float aspect) {
  const float ratio = std::isfinite(aspect) && aspect > 0.0f ? aspect : 1.0f;
  // A near plane at or behind the eye would make the depth range meaningless.
  const float nearPlane = std::max(camera.nearClipPlane, kSmallestNear);
  // Keeps the depth range from being empty: near 0.01 and far 0 give far 0.02.
  const float farPlane = std::max(camera.farClipPlane, nearPlane * 2.0f);
  if (camera.orthographic) {
    // Half the view's height, so size 5 shows 10 units from bottom to top.
    const float half = camera.orthographicSize;
    return glm::orthoLH_NO(-half * ratio, half * ratio, -half, half, nearPlane, farPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), ratio, nearPlane, farPlane);
}

}  // namespace platform
