// The camera key: switches the driving camera between the view from behind the bus and the
// driver's seat. Put it beside the VehicleCamera; it acts while that camera is in use.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/VehicleCamera.h"

namespace platform {

class PlayerCameraInput : public Component {
 public:
  Ref<VehicleCamera> camera;  // weak: the driving camera of the same scene

 protected:
  void Update() override;
};

}  // namespace platform
