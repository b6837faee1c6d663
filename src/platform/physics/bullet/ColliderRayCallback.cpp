/*
 * Keeps the nearest accepted collider while Bullet walks a ray. Bullet asks needsCollision about
 * whole objects first, then passes hits to addSingleResult. A body's children are checked against
 * the layer mask only there, once the child index has named the collider.
 */
#include "platform/physics/bullet/ColliderRayCallback.h"

#include "platform/physics/bullet/BulletAccess.h"

namespace platform {

ColliderRayCallback::ColliderRayCallback(const btVector3& from, const btVector3& to,
                                         const ColliderFilter& filter)
    : rayFrom(from), rayTo(to), accepted(filter) {}

bool ColliderRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
  return accepted.AcceptsObject(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btScalar ColliderRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                              bool normalInWorldSpace) {
  // For a compound, Bullet reports the child's index as the triangle index.
  const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  Collider* hit = ColliderOf(*result.m_collisionObject, child);
  if (!hit || !accepted.AcceptsLayer(*hit)) {
    return m_closestHitFraction;  // not this one: keep looking as far as before
  }
  // Shortening the fraction makes Bullet drop hits farther along: after 0.4 on a 10 m ray, nothing
  // beyond 4 m counts.
  m_closestHitFraction = result.m_hitFraction;
  m_collisionObject = result.m_collisionObject;
  hitNormal = normalInWorldSpace
                  ? result.m_hitNormalLocal
                  : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
  // The fraction runs from 0 at rayFrom to 1 at rayTo.
  hitPoint.setInterpolate3(rayFrom, rayTo, result.m_hitFraction);
  collider = hit;
  return result.m_hitFraction;
}

}  // namespace platform
