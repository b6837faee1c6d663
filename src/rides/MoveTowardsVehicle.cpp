/*
 * Walks a passenger to the bus door and seats him. On the way he must cross the trigger tagged
 * "Door", whose SittingPositionsInVehicle supplies the seat once he arrives. The last passenger of
 * the pickup gives the bus back to the player.
 */
#include "rides/MoveTowardsVehicle.h"

#include <cassert>

#include <glm/geometric.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "rides/PassengersPosition.h"
#include "rides/Player.h"
#include "rides/RideSession.h"
#include "rides/SittingPositionsInVehicle.h"
#include "rides/Walk.h"

namespace busline {

void MoveTowardsVehicle::OnEnable() {
  anim = gameObject().GetComponent<platform::Animator>();
  assert(anim && "MoveTowardsVehicle: give the passenger an Animator");
}

void MoveTowardsVehicle::OnTriggerEnter(platform::Collider& other) {
  if (other.gameObject().CompareTag("Door")) {
    sittingPositionsInVehicle = other.gameObject().GetComponent<SittingPositionsInVehicle>();
  }
}

void MoveTowardsVehicle::Update() {
  // The arrived flag starts out true and stays true after boarding, so an enabled walker waits
  // until SetArrived(false).
  if (arrived || !target) {
    return;
  }
  const glm::vec3 door = target->position();
  FaceAndStepTowards(transform(), door, speed);
  if (glm::distance(transform().position(), door) < kArrivalDistance) {
    arrived = true;
    TakeSeat();
  }
}

void MoveTowardsVehicle::TakeSeat() {
  assert(sittingPositionsInVehicle &&
         "MoveTowardsVehicle: the passenger reached the door without crossing a trigger tagged "
         "\"Door\" with a SittingPositionsInVehicle; put one across the way to the door point");
  RideSession::Instance->FadeImage(true);
  sitPosition = sittingPositionsInVehicle->PositionInVehicle();
  // As a child of the bus he travels with it while hidden, so he is still at his seat when a drop
  // point shows him again.
  transform().SetParent(&Player::Instance->transform(), true);
  transform().SetPositionAndRotation(sitPosition->position(), sitPosition->rotation());
  anim->SetBool("Bend", false);
  anim->SetBool("Sit", true);
  // A passenger without a pickup point of its own boards alone.
  if (!passengerPoint || passengerPoint->PassengerArrived()) {
    Player::Instance->GetControlsBack();
    RideSession::Instance->PickupCompleteAd();
  }
  SetEnabled(false);
  gameObject().SetActive(false);
}

}  // namespace busline
