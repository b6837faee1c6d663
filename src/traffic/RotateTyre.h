// Spins a traffic car's wheel while the traffic moves.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace busline {

class RotateTyre : public platform::Component {
 public:
  glm::vec3 rotation{0.0f};  // degrees a second about the wheel's own axes

 protected:
  void Update() override;
};

}  // namespace busline
