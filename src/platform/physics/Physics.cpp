/*
 * Answers ray and sphere queries against the current physics world, and keeps a table of layer
 * pairs that ignore each other. Both queries reject unusable input first, then sync moved
 * transforms into Bullet, then run a Bullet test whose callback filters what it meets by layer and
 * trigger setting. The order matters: without the sync, a query would see poses from before the
 * latest moves by code. The layer table is static and separate from the world, so setting or
 * reading it needs no world.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "platform/core/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BulletAccess.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderRayCallback.h"

namespace platform {

namespace {

// Row l: the layers that layer l ignores.
std::array<std::uint32_t, Layers::kCount>& IgnoredLayers() {
  // Zeroed on first use, so no layer ignores another until told to.
  static std::array<std::uint32_t, Layers::kCount> ignored{};
  return ignored;
}

bool IsFinite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Colliders that touch a probe object, each once.
class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
 public:
  // `probe` and `found` are the caller's and outlive the query.
  OverlapCallback(const btCollisionObject& probe, const ColliderFilter& filter,
                  std::vector<Collider*>& found)
      : probeObject(&probe), accepted(filter), result(&found) {}

  // Bullet asks this before the costly shape test. The layer is judged later, per hit, because one
  // body can carry several colliders.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return accepted.AcceptsObject(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int,
                           int firstIndex, const btCollisionObjectWrapper* second, int,
                           int secondIndex) override {
    // Bullet may pass the probe on either side, and the child index must come from the same side
    // as the other object.
    const bool probeFirst = first->getCollisionObject() == probeObject;
    const btCollisionObject& other = *(probeFirst ? second : first)->getCollisionObject();
    Collider* hit = ColliderOf(other, probeFirst ? secondIndex : firstIndex);
    // Bullet also reports points still slightly apart: a distance of 0.01 is dropped, -0.01
    // counts. One collider can give several points, hence the search.
    if (hit && point.getDistance() <= 0.0f && accepted.AcceptsLayer(*hit) &&
        std::find(result->begin(), result->end(), hit) == result->end()) {
      result->push_back(hit);
    }
    return 0.0f;
  }

 private:
  const btCollisionObject* probeObject;
  ColliderFilter accepted;
  std::vector<Collider*>* result;
};

}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      RaycastHit* hit, std::uint32_t layerMask, bool hitTriggers) {
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !(maxDistance > 0.0f) || !IsFinite(origin)) {
    return false;  // also for NaN, which no comparison passes
  }
  // An infinite maxDistance is accepted and ends up as kMaxRayDistance.
  const float distance = std::min(maxDistance, kMaxRayDistance);
  PhysicsWorld& physics = PhysicsWorld::Current();
  physics.SyncTransforms();
  const btVector3 from = ToBullet(origin);
  // Dividing by length lets callers pass any scale: direction (0, 0, 2) with distance 10 gives a
  // factor of 5 and an end 10 units away.
  const btVector3 to = ToBullet(origin + direction * (distance / length));
  ColliderRayCallback callback(from, to, ColliderFilter{layerMask, hitTriggers, nullptr});
  physics.world->rayTest(from, to, callback);
  if (!callback.collider) {
    return false;
  }
  // On a miss the caller's hit stays untouched. The fraction runs over the cut ray, so 0.25 of 10
  // is 2.5.
  if (hit) {
    *hit = {ToGlm(callback.hitPoint), ToGlm(callback.hitNormal.normalized()),
            callback.m_closestHitFraction * distance, callback.collider};
  }
  return true;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius,
                                              std::uint32_t layerMask, bool hitTriggers) {
  std::vector<Collider*> found;
  if (!(radius > 0.0f) || !IsFinite(center)) {
    return found;
  }
  PhysicsWorld& physics = PhysicsWorld::Current();
  physics.SyncTransforms();
  btSphereShape sphere(radius);
  // The probe is never added to the world; it and its shape only need to live through contactTest.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
  OverlapCallback callback(probe, ColliderFilter{layerMask, hitTriggers, nullptr}, found);
  physics.world->contactTest(&probe, callback);
  return found;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  assert(layer1 >= 0 && layer1 < Layers::kCount && layer2 >= 0 && layer2 < Layers::kCount &&
         "Physics::IgnoreLayerCollision: a layer index is 0..31");
  auto& ignored = IgnoredLayers();
  // Both rows are written to keep the table symmetric, as the getter reads just one: layers 3 and
  // 5 set bit 5 in row 3 and bit 3 in row 5.
  const auto set = [&](int row, int column) {
    const std::uint32_t bit = Layers::Mask(column);
    ignored[static_cast<std::size_t>(row)] = ignore ? ignored[static_cast<std::size_t>(row)] | bit
                                                    : ignored[static_cast<std::size_t>(row)] & ~bit;
  };
  set(layer1, layer2);
  set(layer2, layer1);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  // An index out of range counts as not ignored.
  if (layer1 < 0 || layer1 >= Layers::kCount || layer2 < 0 || layer2 >= Layers::kCount) {
    return false;
  }
  return (IgnoredLayers()[static_cast<std::size_t>(layer1)] & Layers::Mask(layer2)) != 0;
}

}  // namespace platform
