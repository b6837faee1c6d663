/*
 * Copies one bus's four stored values into the vehicle camera, overwriting what it held.
 */
#include "world/CameraSettings.h"

#include "platform/vehicle/VehicleCamera.h"

namespace busline {

void CameraSettings::ApplyTo(platform::VehicleCamera& camera) const {
  camera.distance = distance;
  camera.height = height;
  camera.angle = angle;
  camera.driverOffset = driverEye;
}

}  // namespace busline
