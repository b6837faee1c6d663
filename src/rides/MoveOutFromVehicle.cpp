/*
 * Steps the passenger to the door point and, within one unit of it, reparents him, starts
 * MoveTowardsDestination and switches itself off.
 */
#include "rides/MoveOutFromVehicle.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "rides/MoveToSit.h"
#include "rides/MoveTowardsDestination.h"
#include "rides/PassengerManager.h"
#include "rides/Walk.h"

namespace busline {

void MoveOutFromVehicle::Start() {
  // Both walkers move the same transform, so the seat walk has to stop before this one steps.
  if (MoveToSit* sit = gameObject().GetComponent<MoveToSit>()) {
    sit->SetEnabled(false);
  }
  moveTowardsDestination = gameObject().GetComponent<MoveTowardsDestination>();
  move = true;
  if (toMoveOutPoint) {
    transform().SetRotation(toMoveOutPoint->rotation());
  }
}

void MoveOutFromVehicle::Update() {
  if (!toMoveOutPoint) {
    return;
  }
  const glm::vec3 door = toMoveOutPoint->position();
  StepTowards(transform(), door, speed);
  if (move && glm::distance(transform().position(), door) < kHandOverDistance) {
    HandOver();
  }
}

void MoveOutFromVehicle::HandOver() {
  move = false;
  transform().SetParent(PassengerManager::Instance->parentPassenger.Get(), true);
  if (moveTowardsDestination) {
    // Enabling comes first because OnEnable marks the walker as arrived; clearing the flag before
    // it would leave the passenger standing.
    moveTowardsDestination->SetEnabled(true);
    moveTowardsDestination->SetArrived(false);
  }
  SetEnabled(false);
}

}  // namespace busline
