// Base of the collision shapes on a game object. A collider with a Rigidbody on its object or
// above it is part of that body; without one it is static. Changes to its values take effect at
// the next fixed step.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"

class btCollisionShape;

namespace platform {

class Rigidbody;
struct ColliderRecord;

class Collider : public Component {
 public:
  // Everything a shape is built from besides the scale and the center; a change rebuilds it.
  struct ShapeKey {
    glm::vec4 values{0.0f};
    const void* source = nullptr;
    bool operator==(const ShapeKey&) const = default;
  };

  // A trigger reports what enters it and never pushes or stops anything.
  bool isTrigger = false;
  glm::vec3 center{0.0f};  // in the object's local space

  // The enabled body this collider belongs to, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // The world-space box around the shape, at the object's current pose.
  Bounds bounds() const;

 protected:
  // Shapes never shrink below this half-size, so that a zero size still gives Bullet a shape.
  static constexpr float kMinimumExtent = 0.001f;

  virtual ShapeKey Key() const = 0;
  // The shape at world scale `scale`, centred on the collider's origin (center not applied).
  virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;
  // Triangle meshes cannot move with a body.
  virtual bool staticOnly() const { return false; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  ColliderRecord* record = nullptr;  // kept by the physics world while this collider is in it
};

}  // namespace platform
