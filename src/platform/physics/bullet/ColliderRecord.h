// How the physics world keeps one Collider in Bullet (platform-internal: includes Bullet). A
// solid collider of a body is a child of the body's compound; a static collider and every
// trigger have a collision object of their own.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>

#include "platform/physics/BulletObjectKind.h"
#include "platform/physics/Collider.h"
#include "platform/physics/bullet/BodyRecord.h"

namespace platform {

struct ColliderRecord {
  Collider* collider = nullptr;  // the record goes when the component leaves the world
  BodyRecord* body = nullptr;    // the body it belongs to; null: static
  bool placed = false;           // in Bullet, as an own object or as a child of `body`
  bool trigger = false;          // as placed
  bool needsResolve = true;      // its body may have changed (reparenting, bodies came or went)

  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> object;  // own collision object; null for a child of a body

  // What `shape` and the placement were made from.
  Collider::ShapeKey key;
  glm::vec3 scale{1.0f};
  glm::vec3 center{0.0f};
  std::uint64_t syncedStamp = std::numeric_limits<std::uint64_t>::max();
};

inline ColliderRecord* ColliderRecordOf(const btCollisionObject& object) {
  return object.getUserIndex() == kColliderObject
             ? static_cast<ColliderRecord*>(object.getUserPointer())
             : nullptr;
}

// The collider record behind a hit on `object`; `childIndex` picks a body's compound child.
inline ColliderRecord* ColliderRecordAt(const btCollisionObject& object, int childIndex) {
  if (const BodyRecord* body = BodyRecordOf(object)) {
    const bool inRange = childIndex >= 0 && childIndex < static_cast<int>(body->children.size());
    return inRange ? body->children[childIndex] : nullptr;
  }
  return ColliderRecordOf(object);
}

}  // namespace platform
