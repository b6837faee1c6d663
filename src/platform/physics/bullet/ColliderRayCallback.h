// The nearest collider along a ray through Bullet, as a ColliderFilter allows
// (platform-internal: includes Bullet).
#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet/ColliderFilter.h"

namespace platform {

class ColliderRayCallback final : public btCollisionWorld::RayResultCallback {
 public:
  ColliderRayCallback(const btVector3& from, const btVector3& to, const ColliderFilter& filter);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                           bool normalInWorldSpace) override;

  Collider* collider = nullptr;  // null: nothing was hit
  btVector3 hitPoint{0.0f, 0.0f, 0.0f};
  btVector3 hitNormal{0.0f, 0.0f, 0.0f};

 private:
  btVector3 rayFrom;
  btVector3 rayTo;
  ColliderFilter accepted;
};

}  // namespace platform
