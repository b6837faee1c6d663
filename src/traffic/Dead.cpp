/*
 * Lays a walker down when it is hit and gets it up again. KnockDown switches off whatever would
 * move or block it, then enables this component, and OnEnable charges the crash and starts
 * ResetAI. That routine undoes the switches after the wait and hides the walker, ready for another
 * fall.
 */
#include "traffic/Dead.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "rides/RideSession.h"
#include "traffic/BusLookOut.h"

namespace busline {

void Dead::TakeParts() {
  platform::GameObject& walker = gameObject();
  animator = walker.GetComponent<platform::Animator>();
  movement = walker.GetComponent<Movement>();
  dead = this;
  collider = walker.GetComponent<platform::CapsuleCollider>();
}

void Dead::KnockDown(glm::vec3 push) {
  TakeParts();
  // First, as a look-out switched off lets its walker go.
  SetLookOutEnabled(false);
  if (movement) {
    movement->SetEnabled(false);
  }
  if (collider) {
    collider->SetEnabled(false);
  }
  if (animator) {
    animator->SetBool("Dead", true);
  }
  if (auto* body = gameObject().GetComponent<platform::Rigidbody>()) {
    body->AddForce(push);
  }
  SetEnabled(true);
}

// Looks the mover up afresh, since `movement` stays unset until the first TakeParts; a walker
// without one gives zero.
glm::vec3 Dead::WalkingVelocity() const {
  const auto* walking = gameObject().GetComponent<Movement>();
  return walking ? walking->Velocity() : glm::vec3(0.0f);
}

void Dead::OnEnable() {
  TakeParts();
  if (RideSession::Instance) {
    RideSession::Instance->RemoveCrashCash();
  }
  StartRoutine(ResetAI());
}

platform::Routine Dead::ResetAI() {
  co_await platform::WaitForSeconds(kLyingSeconds);
  if (animator) {
    animator->SetBool("Dead", false);
  }
  if (movement) {
    movement->SetEnabled(true);
  }
  if (collider) {
    collider->SetEnabled(true);
  }
  SetLookOutEnabled(true);
  // Off again, so that the next KnockDown's SetEnabled(true) is a real change and OnEnable runs
  // once more.
  SetEnabled(false);
  gameObject().SetActive(false);
}

void Dead::SetLookOutEnabled(bool value) {
  if (auto* lookOut = gameObject().GetComponent<BusLookOut>()) {
    lookOut->SetEnabled(value);
  }
}

}  // namespace busline
