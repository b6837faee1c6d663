// The plain shapes the town is drawn and collided with: a unit box that objects scale to size,
// flat ground made of rectangles, round shapes for people and wheels, and extruded outlines for
// vehicle bodies. The unit shapes are shared meshes, made once per run.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Mesh.h"
#include "town/TownLayout.h"

namespace busline {

class PrimitiveMeshes {
 public:
  // A 1 × 1 × 1 box centred on the origin, with a normal per face.
  static platform::MeshPtr UnitBox();
  // A cylinder of diameter 1 and height 1 along y, centred on the origin, with flat caps.
  static platform::MeshPtr UnitCylinder();
  // How many facets a round shape has: coarse ones cost a quarter of the triangles, for the small
  // parts of a crowd that is seen from afar.
  enum class Smoothness { kFine, kCoarse };
  // A sphere of diameter 1 centred on the origin.
  static platform::MeshPtr UnitSphere(Smoothness smoothness = Smoothness::kFine);
  // A capsule along y, centred on the origin: `height` from tip to tip, at least 2 × radius.
  static platform::MeshPtr Capsule(float radius, float height,
                                   Smoothness smoothness = Smoothness::kFine);
  // An outline in the (z, y) plane that does not cross itself, counter-clockwise drawn with z to
  // the right and y up (as seen from -x), made solid from x = -width/2 to +width/2: a vehicle's
  // side view turned into its body.
  static platform::MeshPtr Extruded(std::span<const glm::vec2> outline, float width);
  // A shape scaled by `scale` about its origin, turned by `turn`, then moved to `centre`.
  struct Piece {
    platform::MeshPtr mesh;
    glm::vec3 centre{0.0f};
    glm::vec3 scale{1.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    // Multiplies the draw's colour on this piece alone (a darker shoe at the end of a trouser
    // leg), so that one mesh of one colour can still show two tones.
    float shade = 1.0f;
  };
  // `mesh` seen from within: its faces turned to face inwards, as the lining of a cab is the
  // shell's inside.
  static platform::MeshPtr InsideOut(const platform::Mesh& mesh);
  // The pieces as one mesh: parts of one colour that move together are then one draw.
  static platform::MeshPtr Merged(std::span<const Piece> pieces);
  static platform::MeshPtr Merged(std::initializer_list<Piece> pieces) {
    return Merged(std::span<const Piece>(pieces.begin(), pieces.size()));
  }
  // Rectangles at height y facing up, in tiles of at most 24 m a side.
  static platform::MeshPtr Ground(const std::vector<TownLayout::Area>& areas, float y);
};

}  // namespace busline
