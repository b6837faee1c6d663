// The vehicle camera's values for one bus, copied into the camera for the bus in use: how it
// follows from behind, and where the driver's eyes are in this bus's cab.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace platform {
class VehicleCamera;
}  // namespace platform

namespace busline {

class CameraSettings : public platform::Component {
 public:
  float distance = 12.0f;
  float height = 4.0f;
  float angle = 12.0f;                     // pitch, degrees
  glm::vec3 driverEye{-0.7f, 2.4f, 5.0f};  // local to the bus

  void ApplyTo(platform::VehicleCamera& camera) const;
};

}  // namespace busline
