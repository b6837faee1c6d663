// How the physics world keeps one Rigidbody in Bullet (platform-internal: includes Bullet).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>

#include "platform/physics/BulletObjectKind.h"

namespace platform {

class Rigidbody;
struct ColliderRecord;

struct BodyRecord {
  Rigidbody* rigidbody = nullptr;             // the record goes when the component leaves the world
  std::unique_ptr<btCompoundShape> compound;  // the solid colliders; their shapes are theirs
  std::unique_ptr<btRigidBody> body;          // its frame is the centre of mass
  std::vector<ColliderRecord*> children;      // in compound order

  std::uint64_t syncedStamp = 0;  // the Transform's stamp when body and Transform last agreed
  bool layoutDirty = true;        // children added, removed or reshaped
  bool posesDirty = false;        // a child moved relative to the body
  bool massDirty = true;

  // The component's values as Bullet has them.
  float mass = 0.0f;
  bool kinematic = false;
  glm::vec3 centerOfMass{0.0f};

  bool writeBackTarget = false;       // a MovePosition/MoveRotation target is being reached
  glm::vec3 velocityAtContact{0.0f};  // linear velocity as the step's contacts were found
};

inline BodyRecord* BodyRecordOf(const btCollisionObject& object) {
  return object.getUserIndex() == kBodyObject ? static_cast<BodyRecord*>(object.getUserPointer())
                                              : nullptr;
}

}  // namespace platform
