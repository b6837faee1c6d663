// A body moved by the physics world: forces, velocities, drag and axis constraints with the
// meaning common game engines give them. It is in the world while it is enabled.
#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

class btRigidBody;

namespace platform {

struct BodyRecord;

enum class ForceMode {
  Force,           // continuous, scaled by the step and the mass
  Acceleration,    // continuous, scaled by the step only
  Impulse,         // at once, scaled by the mass
  VelocityChange,  // at once, as it stands
};

// Axes are world axes.
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) |
                                           static_cast<std::uint32_t>(b));
}
constexpr bool HasAll(RigidbodyConstraints value, RigidbodyConstraints flags) {
  return (static_cast<std::uint32_t>(value) & static_cast<std::uint32_t>(flags)) ==
         static_cast<std::uint32_t>(flags);
}

class Rigidbody final : public Component {
 public:
  // The values below are read at every fixed step.
  float mass = 1.0f;
  // Each fixed step velocity *= max(0, 1 - dt * drag); the same for angular velocity.
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  // Moved only by code (its Transform, MovePosition): pushes dynamic bodies, feels nothing.
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  // Offset of the centre of mass from the object's origin, in the object's rotated frame
  // (metres, scale not applied).
  glm::vec3 centerOfMass{0.0f};

  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& value);
  glm::vec3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(const glm::vec3& value);

  // Forces wait for the next fixed step; impulses and velocity changes act at once. A kinematic
  // body, or one that is not in the world, ignores them.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  // Moves the body to the pose by the next fixed step; a kinematic body sweeps there and pushes
  // what is in its way, a dynamic one is placed there keeping its velocity.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend btRigidBody* BulletBody(const Rigidbody& rigidbody);

  BodyRecord* record = nullptr;  // kept by the physics world while this body is in it
  // Velocities while the body is not in the world, handed to it when it enters.
  glm::vec3 storedVelocity{0.0f};
  glm::vec3 storedAngularVelocity{0.0f};
  std::optional<glm::vec3> targetPosition;
  std::optional<glm::quat> targetRotation;
};

}  // namespace platform
