#include "platform/physics/bullet/PairFilter.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BodyRecord.h"
#include "platform/physics/bullet/ColliderRecord.h"

namespace platform {

namespace {

// What the filter needs to know of one side.
struct Side {
  int layer = 0;
  bool trigger = false;
  bool hasBody = false;
  bool dynamic = false;
  bool known = false;  // made by the physics world
};

Side SideOf(const btBroadphaseProxy& proxy) {
  const auto& object = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
  if (const BodyRecord* body = BodyRecordOf(object)) {
    return {body->rigidbody->gameObject().layer, false, true, !body->kinematic, true};
  }
  if (const ColliderRecord* record = ColliderRecordOf(object)) {
    return {record->collider->gameObject().layer, record->trigger, record->body != nullptr,
            record->body && !record->body->kinematic, true};
  }
  return {};
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* first,
                                         btBroadphaseProxy* second) const {
  if ((first->m_collisionFilterGroup & second->m_collisionFilterMask) == 0 ||
      (second->m_collisionFilterGroup & first->m_collisionFilterMask) == 0) {
    return false;
  }
  const Side a = SideOf(*first);
  const Side b = SideOf(*second);
  if (!a.known || !b.known) {
    return true;
  }
  if (Physics::GetIgnoreLayerCollision(a.layer, b.layer)) {
    return false;
  }
  // A trigger reports a body; a solid pair pushes or reports only with a dynamic body in it.
  const bool trigger = a.trigger || b.trigger;
  return trigger ? a.hasBody || b.hasBody : a.dynamic || b.dynamic;
}

}  // namespace platform
