/*
 * Answers a wheel ray with the nearest collider on any layer, leaving out triggers and the
 * chassis. ColliderRayCallback does the search, and its findings are copied into Bullet's result.
 */
#include "platform/physics/bullet/SolidVehicleRaycaster.h"

#include "platform/physics/bullet/ColliderRayCallback.h"

namespace platform {

SolidVehicleRaycaster::SolidVehicleRaycaster(btCollisionWorld& world,
                                             const btCollisionObject& chassis)
    : collisionWorld(&world), chassisObject(&chassis) {}

void* SolidVehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                     btVehicleRaycasterResult& result) {
  ColliderRayCallback callback(from, to, ColliderFilter{0xFFFFFFFFu, false, chassisObject});
  collisionWorld->rayTest(from, to, callback);
  // On a miss `result` is left as it was; the null return tells the vehicle so.
  if (!callback.collider) {
    return nullptr;
  }
  result.m_hitPointInWorld = callback.hitPoint;
  result.m_hitNormalInWorld = callback.hitNormal.normalized();
  // A fraction of the ray, not a length: 0.25 of a 2 m ray is 0.5 m.
  result.m_distFraction = callback.m_closestHitFraction;
  // Bullet's vehicle only tests the result for null and treats the ground as fixed.
  return const_cast<btCollisionObject*>(callback.m_collisionObject);
}

}  // namespace platform
