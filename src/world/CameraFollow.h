// An orbit camera around a target, turned by the pointer's motion: the yaw follows it freely,
// the pitch stays within its limits, and the camera keeps its distance behind the target.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace busline {

class CameraFollow : public platform::Component {
 public:
  platform::Ref<platform::Transform> target;
  float distance = 5.0f;
  float rotationDamping = 10.0f;  // degrees per unit of pointer axis
  float yMinLimit = -20.0f;
  float yMaxLimit = 80.0f;
  // Whether the pointer's motion turns the camera now. A view whose pointer also works buttons
  // and a stick leaves it off and lets its drag area turn it on while the view itself is dragged.
  bool pointerOrbit = true;
  float x = 0.0f;  // yaw, degrees
  float y = 0.0f;  // pitch, degrees

  // `angle` brought once into (-360, 360) and then held within [min, max].
  static float ClampAngle(float angle, float min, float max);
  // Sets the camera at its yaw and pitch round where the target stands now.
  void Place();

 protected:
  void LateUpdate() override;
};

}  // namespace busline
