// The vehicle camera's third-person values for one bus, copied into the camera for the bus in use.
#pragma once

#include "platform/core/Component.h"

namespace busline {

class CameraSettings : public platform::Component {
 public:
  float distance = 12.0f;
  float height = 4.0f;
  float angle = 12.0f;  // pitch, degrees
};

}  // namespace busline
