// Wheel rays for a Bullet raycast vehicle that pass through trigger volumes and the vehicle's own
// body (platform-internal: includes Bullet). Bullet's default raycaster stops at the first hit,
// so a wheel whose ray meets a trigger loses the ground and the bus dips.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace platform {

class SolidVehicleRaycaster final : public btVehicleRaycaster {
 public:
  // The physics world keeps `world`, the chassis' Rigidbody keeps `chassis`; the vehicle using
  // this raycaster leaves the world before either goes.
  SolidVehicleRaycaster(btCollisionWorld& world, const btCollisionObject& chassis);

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override;

 private:
  btCollisionWorld* collisionWorld;
  const btCollisionObject* chassisObject;
};

}  // namespace platform
