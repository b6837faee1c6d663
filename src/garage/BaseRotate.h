// Spins an object about its own axes at a steady rate: the showroom's lights sweeping round.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace busline {

class BaseRotate : public platform::Component {
 public:
  glm::vec3 rotaion{0.0f};  // degrees per second about x, y and z

 protected:
  void Update() override;
};

}  // namespace busline
