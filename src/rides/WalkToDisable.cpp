/*
 * Takes one step per frame toward the target's current position, so a moving target is followed;
 * with no target the figure stands still.
 */
#include "rides/WalkToDisable.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "rides/Walk.h"

namespace busline {

void WalkToDisable::Update() {
  if (!target) {
    return;
  }
  const glm::vec3 goal = target->position();
  FaceAndStepTowards(transform(), goal, speed);
  // Measured after the step, so the figure vanishes in the frame it arrives.
  if (glm::distance(transform().position(), goal) < kArrivalDistance) {
    gameObject().SetActive(false);
  }
}

}  // namespace busline
