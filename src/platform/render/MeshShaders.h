// The mesh shader in the variants the draws of a frame need: with or without the sun's shadow
// lookups, the lamps and the headlights. A software renderer runs both sides of a branch, so a
// draw that gets no shadow and no lamp must run a program without that code to pay nothing for
// it. Each variant is compiled the first time a draw asks for it. The fog, worked out per
// vertex, is in every variant.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/render/ShaderProgram.h"

namespace platform {

class MeshShaders {
 public:
  static constexpr int kShadowUnit = 0;
  static constexpr int kLampCellsBinding = 0;  // the uniform buffer binding of the lamp grid
  // Spot lights one draw is lit by (a bus's two headlights); the strongest where more reach it.
  static constexpr int kSpotSlots = 2;

  // What each drawn copy of a mesh brings to a draw of many: its place, its renderer's colour
  // (times the mesh's vertex colours) and its light of its own.
  struct Instance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 emission{0.0f};  // rgb
  };
  // The per-instance inputs of the mesh and depth programs (a matrix takes four locations).
  static constexpr unsigned int kModelAttribute = 3;
  static constexpr unsigned int kTintAttribute = 7;
  static constexpr unsigned int kEmissionAttribute = 8;

  // Points the bound vertex array's per-instance inputs at the instances of `buffer` from the
  // `first` one on (core profile draws have no base instance).
  static void PointAtInstances(unsigned int buffer, std::size_t first);

  struct Variant {
    int shadowTaps = 0;  // lookups of the shadow map per pixel (1, 2 or 4); 0: unshadowed
    int lampSlots = 0;   // point lamps a pixel is lit by at most, from the lamp grid
    int spotSlots = 0;   // spot lights of the draw
    bool operator==(const Variant&) const = default;
  };

  // Needs the GL context current whenever a variant is first asked for, and at destruction.
  const ShaderProgram& Get(Variant variant);

 private:
  std::vector<std::pair<Variant, std::unique_ptr<ShaderProgram>>> programs;
};

}  // namespace platform
