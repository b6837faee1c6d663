// The step every walker takes toward its point: a straight line at a fixed speed in game time,
// landing exactly on the point once it is within one step.
#pragma once

#include "platform/core/Transform.h"

namespace busline {

// Moves `walker` speed × frame time toward `point`.
void StepTowards(platform::Transform& walker, glm::vec3 point, float speed);
// The same, turning to look at `point` first.
void FaceAndStepTowards(platform::Transform& walker, glm::vec3 point, float speed);

}  // namespace busline
