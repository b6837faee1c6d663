// How a scene is lit: the sun, the ambient light, the sky gradient and the fog. Each scene carries
// its own (a night town sets a dark sky and a moon), so loading a scene brings its light with it.
#pragma once

#include <glm/vec3.hpp>

namespace platform {

struct SceneLighting {
  glm::vec3 towardsSun{0.35f, 0.85f, -0.4f};  // normalised on use
  glm::vec3 sunColor{0.8f, 0.77f, 0.7f};
  glm::vec3 ambient{0.34f, 0.37f, 0.44f};
  glm::vec3 skyZenith{0.3f, 0.52f, 0.86f};
  glm::vec3 skyHorizon{0.75f, 0.85f, 0.95f};  // also the fog's colour
  float fogDensity = 0.004f;                  // per metre
  bool sunShadows = true;  // off where the sun (a faint moon) would cast no shadow worth its cost
};

}  // namespace platform
