// Walks a character under its WalkControls: the stick is read against the camera's facing, the
// character turns to face its way, keeps to the ground and stops at walls. The character is an
// object with a kinematic Rigidbody and an upright CapsuleCollider, its origin at the feet, so
// the triggers it walks into report it.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/character/WalkControls.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {

class CapsuleCollider;
class Rigidbody;

class ThirdPersonUserControl : public Component {
 public:
  Ref<WalkControls> controls;  // weak: the scene's walking controls
  Ref<Transform> view;         // weak: the camera the stick is read against; empty: world axes
  float walkSpeed = 1.5f;      // m/s at full stick
  float runSpeed = 3.0f;       // m/s at full stick while running
  float turnSpeed = 540.0f;    // degrees per second
  float stepHeight = 0.3f;     // kerbs up to this are stepped onto, and down from
  // The layers of the colliders the character stands on and is stopped by.
  std::uint32_t solidLayers = 0xFFFFFFFFu;

  // Metres per second the character moved along the ground in the last physics step.
  float speed() const { return currentSpeed; }

 protected:
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  glm::vec3 WantedVelocity() const;
  glm::quat TurnToward(const glm::vec3& velocity) const;
  void SetAnimatorSpeed(float value) const;

  float currentSpeed = 0.0f;
  float fallSpeed = 0.0f;
};

}  // namespace platform
