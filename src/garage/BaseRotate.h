// A showroom spinner: turns its object steadily about its own axes, the turntable and the bus on
// it alike, so that a bus left alone shows itself from every side.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace busline {

class BaseRotate : public platform::Component {
 public:
  glm::vec3 rotaion{0.0f};  // degrees per second about the object's own x, y and z axes

 protected:
  void Update() override;
};

}  // namespace busline
