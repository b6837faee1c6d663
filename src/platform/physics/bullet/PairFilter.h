// Which pairs of collision objects the broadphase hands on to the narrow phase
// (platform-internal: includes Bullet). Besides the groups of the world, a pair passes only when
// something can come of it, a push or an event, and its layers have not been told to ignore each
// other: a town of kinematic cars and walkers then costs nothing against its ground and walls.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace platform {

struct PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override;
};

}  // namespace platform
