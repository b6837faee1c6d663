// A beacon over a goal the player drives to: a glowing arrow floating high above it, pointing
// down, bobbing and turning so that it catches the eye from across the scene. It shares one mesh
// wherever it stands; it goes when its parent goes.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace busline {

class TargetMarker : public platform::Component {
 public:
  static constexpr float kHeight = 8.0f;        // metres from the goal's ground to the tip
  static constexpr float kBob = 0.5f;           // metres up and down
  static constexpr float kBobSeconds = 1.6f;    // one bob
  static constexpr float kTurnDegrees = 90.0f;  // a second

  // A marker over `goal` (a child of it), in `colour`.
  static TargetMarker* Build(platform::Transform& goal, glm::vec4 colour);
  // The marker's glowing arrow alone, tip at `parent`'s origin, for a beacon that moves from goal
  // to goal by other rules; every arrow shares one mesh.
  static void AddArrow(platform::Transform& parent, glm::vec4 colour, float scale);

 protected:
  void Update() override;

 private:
  float clock = 0.0f;
};

}  // namespace busline
