/*
 * Walks a passenger from the bus to the drop position and reports the arrival. The walker stands
 * still while arrived is set, which OnEnable does, so whoever enables it must clear the flag
 * afterwards and supply a target. On arrival the passenger is put away, and the last one of the
 * ride ends the level.
 */
#include "rides/MoveTowardsDestination.h"

#include <cassert>

#include <glm/geometric.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "rides/PassengerManager.h"
#include "rides/PassengersPosition.h"
#include "rides/RideSession.h"
#include "rides/Walk.h"

namespace busline {

void MoveTowardsDestination::StartWalking() {
  arrived = false;
  transform().Translate({0.0f, kStartLift, 0.0f});
}

void MoveTowardsDestination::Start() {
  capsuleCollider = gameObject().GetComponent<platform::CapsuleCollider>();
  anim = gameObject().GetComponent<platform::Animator>();
  assert(anim && "MoveTowardsDestination: give the passenger an Animator");
  anim->SetBool("Sit", false);
  anim->SetBool("Bend", false);
  anim->SetBool("Move", true);
}

void MoveTowardsDestination::Update() {
  if (arrived || !target) {
    return;
  }
  const glm::vec3 goal = target->position();
  FaceAndStepTowards(transform(), goal, speed);
  if (glm::distance(transform().position(), goal) < kArrivalDistance) {
    arrived = true;
    Arrive();
  }
}

void MoveTowardsDestination::Arrive() {
  transform().SetParent(PassengerManager::Instance->parentPassenger.Get(), true);
  transform().SetPosition(glm::vec3(0.0f));
  // A passenger without a drop point of its own ends the ride alone.
  if (!passengerPoint || passengerPoint->PassengerArrived()) {
    // With three passengers PassengerArrived returns false, false, then true, so the session hears
    // of success once.
    RideSession::Instance->FadeImage(true);
    RideSession::Instance->LevelSuccess();
  }
  SetEnabled(false);
  if (capsuleCollider) {
    // SendToBus made the capsule a trigger for boarding; here it turns solid again.
    capsuleCollider->isTrigger = false;
  }
  gameObject().SetActive(false);
}

}  // namespace busline
