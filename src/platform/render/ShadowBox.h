// Where the sun's shadow map looks: an orthographic box from the sun around the ground ahead of
// and around the viewer, small enough that a 1024² map gives clean shadows close to the bus.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace platform {

class ShadowBox {
 public:
  static constexpr float kHalfWidth = 45.0f;     // metres from the box's centre to its sides
  static constexpr float kAhead = 25.0f;         // the centre lies this far ahead of the eye
  static constexpr float kSunDistance = 150.0f;  // from the centre back towards the sun

  // The sun's view-projection (world to clip space) for a viewer at `eye` looking along
  // `viewForward`. Its centre is snapped to whole texels of a `resolution`² map, so the shadows
  // of things that stand still stay still while the eye moves.
  static glm::mat4 Fit(glm::vec3 eye, glm::vec3 viewForward, glm::vec3 towardsSun, int resolution);
};

}  // namespace platform
