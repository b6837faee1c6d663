// The town's traffic cars: a few kinds of small car drawn from shared meshes (so a hundred of
// them cost the renderer a hundred placements, not a hundred meshes), each a kinematic body with
// a mover, a look-out volume ahead, wheels that spin while the traffic moves, and lamps that are
// lit by night.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace busline {

class TrafficCarBuilder {
 public:
  static constexpr float kLength = 4.2f;
  static constexpr float kWidth = 1.8f;
  static constexpr float kLookOutLength = 5.0f;  // metres of road ahead a car keeps clear
  static constexpr int kKinds = 5;

  // An inactive car of kind `index` modulo the kinds, driving at `speed` m/s once its zone
  // sends it out, with its `headlights` on or none.
  static platform::GameObject* Build(platform::Scene& scene, std::string name,
                                     platform::Transform* parent, int index, float speed,
                                     bool headlights);
};

}  // namespace busline
