// What the bus knocks down when it runs into a walker of the town. The town's traffic, above the
// rides, implements it on every walker, so that the bus needs to know no more of them than this.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace busline {

class Pedestrian : public platform::Component {
 public:
  // Stops the walker, drops it and pushes it along `push` (the bus's forward direction).
  virtual void KnockDown(glm::vec3 push) = 0;
  // Where the walker was walking, in metres a second; nil while he stands.
  virtual glm::vec3 WalkingVelocity() const = 0;
};

}  // namespace busline
