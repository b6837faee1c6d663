// The matrices that take the left-handed world (+X right, +Y up, +Z forward) to OpenGL's clip
// space through a camera, without mirroring the picture.
#pragma once

#include <glm/mat4x4.hpp>

namespace platform {

class Camera;
class Transform;

class CameraMatrices {
 public:
  // World to view space: the camera's own axes, its scale ignored.
  static glm::mat4 View(const Transform& camera);
  // View space (looking along +Z) to clip space; a degenerate `aspect` (a minimised window)
  // reads as 1.
  static glm::mat4 Projection(const Camera& camera, float aspect);
};

}  // namespace platform
