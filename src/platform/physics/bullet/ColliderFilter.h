// Which colliders a query reports (platform-internal: includes Bullet).
#pragma once

#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/bullet/ColliderRecord.h"

namespace platform {

struct ColliderFilter {
  std::uint32_t layerMask = 0xFFFFFFFFu;
  bool hitTriggers = false;
  const btCollisionObject* ignored = nullptr;

  // Whole objects first: the ignored one, triggers, and objects the world did not make. A
  // body's compound passes; its children are judged one by one.
  bool AcceptsObject(const btCollisionObject& object) const {
    if (&object == ignored) {
      return false;
    }
    if (const ColliderRecord* record = ColliderRecordOf(object)) {
      return (hitTriggers || !record->trigger) && AcceptsLayer(*record->collider);
    }
    return BodyRecordOf(object) != nullptr;
  }

  bool AcceptsLayer(const Collider& collider) const {
    return (layerMask & Layers::Mask(collider.gameObject().layer)) != 0;
  }
};

}  // namespace platform
