#include "town/WheelModels.h"

#include <cassert>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"

namespace busline {

void WheelModels::Awake() {
  car = gameObject().GetComponent<platform::CarController>();
  assert(car && "WheelModels: add the bus's CarController before its wheel models");
}

void WheelModels::LateUpdate() {
  assert(static_cast<int>(wheels.size()) <= car->wheelCount() &&
         "WheelModels: give one model per wheel of the CarController");
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    const platform::CarController::WheelState state = car->wheel(static_cast<int>(i));
    const glm::vec3 mount = transform().TransformPoint(car->wheels[i].position);
    // Right after the bus is placed by code the kit still has its wheels where they were, until
    // its next physics step: drawn there, they would be left behind for a frame.
    if (glm::distance(state.position, mount) > kFarFromMount) {
      wheels[i]->SetPositionAndRotation(mount, transform().rotation());
    } else {
      wheels[i]->SetPositionAndRotation(state.position, state.rotation);
    }
  }
}

}  // namespace busline
