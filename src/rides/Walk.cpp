/*
 * Computes one frame's movement per call and keeps no state, so the caller repeats it each frame;
 * facing is a turn added before the same step.
 */
#include "rides/Walk.h"

#include <glm/geometric.hpp>

#include "platform/core/Time.h"

namespace busline {

void StepTowards(platform::Transform& walker, glm::vec3 point, float speed) {
  const float step = speed * platform::Time::deltaTime();
  const glm::vec3 from = walker.position();
  const glm::vec3 offset = point - from;
  const float distance = glm::length(offset);
  // For a speed of zero or more, this test also keeps a zero distance out of the division.
  walker.SetPosition(distance <= step ? point : from + offset * (step / distance));
}

void FaceAndStepTowards(platform::Transform& walker, glm::vec3 point, float speed) {
  walker.LookAt(point);
  StepTowards(walker, point, speed);
}

}  // namespace busline
