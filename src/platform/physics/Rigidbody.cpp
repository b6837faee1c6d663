/*
 * Carries a body's motion between game code and Bullet, and `record` decides where each call goes.
 * While it is set, velocities are read from and written to the Bullet body directly; otherwise
 * they rest in the stored fields. Forces and torques need a record and a body that is not
 * kinematic. The two Move calls leave a target while the record exists and set the Transform at
 * once when it does not.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BodyRecord.h"
#include "platform/physics/bullet/BulletMath.h"

namespace platform {

glm::vec3 Rigidbody::velocity() const {
  return record ? ToGlm(record->body->getLinearVelocity()) : storedVelocity;
}

void Rigidbody::SetVelocity(const glm::vec3& value) {
  if (record) {
    record->body->setLinearVelocity(ToBullet(value));
  } else {
    storedVelocity = value;
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  return record ? ToGlm(record->body->getAngularVelocity()) : storedAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& value) {
  if (record) {
    record->body->setAngularVelocity(ToBullet(value));
  } else {
    storedAngularVelocity = value;
  }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (!record || isKinematic) {
    return;
  }
  btRigidBody& body = *record->body;
  const btVector3 value = ToBullet(force);
  switch (mode) {
    case ForceMode::Force:
      body.applyCentralForce(value);
      break;
    case ForceMode::Acceleration:
      // Bullet divides a force by the mass when it integrates, so the product cancels it: 3 m/s²
      // on a 2 kg body is applied as 6 N.
      body.applyCentralForce(value * body.getMass());
      break;
    case ForceMode::Impulse:
      body.applyCentralImpulse(value);
      break;
    case ForceMode::VelocityChange:
      // Setting a velocity bypasses the per-axis linear factor, so it is multiplied in here; an
      // axis with factor 0 gains no speed.
      body.setLinearVelocity(body.getLinearVelocity() + value * body.getLinearFactor());
      break;
  }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (!record || isKinematic) {
    return;
  }
  btRigidBody& body = *record->body;
  const btVector3 value = ToBullet(torque);
  switch (mode) {
    case ForceMode::Force:
      body.applyTorque(value);
      break;
    // An angular acceleration ignores the inertia, so it is the velocity change of one step.
    case ForceMode::Acceleration:
      // With a step of 0.02 s, 5 rad/s² adds 0.1 rad/s, and nothing on an axis whose factor is 0.
      body.setAngularVelocity(body.getAngularVelocity() +
                              value * Time::fixedDeltaTime() * body.getAngularFactor());
      break;
    case ForceMode::Impulse:
      body.applyTorqueImpulse(value);
      break;
    case ForceMode::VelocityChange:
      body.setAngularVelocity(body.getAngularVelocity() + value * body.getAngularFactor());
      break;
  }
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  if (record) {
    // A later call replaces a target that is still waiting.
    targetPosition = position;
  } else {
    transform().SetPosition(position);
  }
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  if (record) {
    targetRotation = rotation;
  } else {
    transform().SetRotation(rotation);
  }
}

void Rigidbody::OnEnable() {
  PhysicsWorld::Current().AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (record) {
    PhysicsWorld::Current().RemoveBody(*this);
  }
}

}  // namespace platform
