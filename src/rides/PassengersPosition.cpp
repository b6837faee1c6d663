/*
 * Runs one passenger stop of a ride, from the moment its object is switched on until the bus has
 * set the passengers walking. Awake has to come before OnEnable, since it fixes the head count and
 * finds the trigger volume that OnEnable arms. The bus entering that volume disarms it and starts
 * one of two routines, boarding or getting off, which changes the cameras, starts the walkers and
 * finally switches off the point's own object. The count of passengers under way stays in the
 * component, and PassengerArrived brings it down one by one.
 */
#include "rides/PassengersPosition.h"

#include <cassert>

#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "rides/MoveOutFromVehicle.h"
#include "rides/MoveTowardsDestination.h"
#include "rides/MoveTowardsVehicle.h"
#include "rides/Player.h"
#include "rides/RideSession.h"
#include "world/UpdateGPS.h"

namespace busline {

namespace {

// Checks when the point is switched on, so that a badly set up passenger is noticed before the bus
// arrives and not in the middle of a routine.
template <class T>
platform::Ref<T> Required(const platform::GameObject& passenger) {
  T* component = passenger.GetComponent<T>();
  assert(component &&
         "PassengersPosition: a passenger needs an Animator, a CapsuleCollider and its walkers "
         "(MoveTowardsVehicle to board, MoveOutFromVehicle and MoveTowardsDestination to get off)");
  return component;
}

}  // namespace

void PassengersPosition::Awake() {
  // The stand positions set the head count, not the passenger list: with 3 positions and 5 listed
  // passengers, only the first 3 take part.
  passengersCount = static_cast<int>(positions.size());
  boxCollider = gameObject().GetComponent<platform::BoxCollider>();
  assert(boxCollider && "PassengersPosition: give the point a trigger BoxCollider");
}

void PassengersPosition::OnEnable() {
  assert(static_cast<int>(passengersAtCheckPoint.size()) >= passengersCount &&
         "PassengersPosition: list at least one passenger per stand position");
  Enableobjects();
  updateGPS = gameObject().GetComponent<UpdateGPS>();
  CollectPassengerComponents();
}

void PassengersPosition::Enableobjects() {
  for (const platform::Ref<platform::GameObject>& marker : toDisableObjects) {
    marker->SetActive(true);
  }
  boxCollider->SetEnabled(true);
  // At a Drop point the passengers are left alone here; PassenersOn shows them once the bus has
  // come.
  if (scenario == GameScenario::Pick) {
    PlaceWaitingPassengers();
  }
}

void PassengersPosition::Disableobjects() {
  for (const platform::Ref<platform::GameObject>& marker : toDisableObjects) {
    marker->SetActive(false);
  }
  boxCollider->SetEnabled(false);
}

void PassengersPosition::PlaceWaitingPassengers() {
  for (int i = 0; i < passengersCount; ++i) {
    platform::GameObject& passenger = *passengersAtCheckPoint[i];
    passenger.transform().SetPositionAndRotation(positions[i]->position(),
                                                 positions[i]->rotation());
    passenger.SetActive(true);
  }
}

void PassengersPosition::CollectPassengerComponents() {
  // Each activation fills the lists anew. Without clearing, a second one would turn 3 walkers into
  // 6, and passengersOnTheWay, taken from the list size, would wait for 6 arrivals.
  moveTowardsVehicle.clear();
  moveOutFromVehicle.clear();
  moveTowardsDestinations.clear();
  animatorPassengers.clear();
  passengersCapsuleCollider.clear();
  for (int i = 0; i < passengersCount; ++i) {
    const platform::GameObject& passenger = *passengersAtCheckPoint[i];
    // The walker lists of the other scenario stay empty, so a point may change its scenario
    // between activations, but not while it is active.
    if (scenario == GameScenario::Drop) {
      moveTowardsDestinations.push_back(Required<MoveTowardsDestination>(passenger));
      moveOutFromVehicle.push_back(Required<MoveOutFromVehicle>(passenger));
    } else {
      moveTowardsVehicle.push_back(Required<MoveTowardsVehicle>(passenger));
    }
    animatorPassengers.push_back(Required<platform::Animator>(passenger));
    passengersCapsuleCollider.push_back(Required<platform::CapsuleCollider>(passenger));
  }
}

void PassengersPosition::OnTriggerEnter(platform::Collider& other) {
  // The bus may touch the volume with several colliders in one step: the first one disarms it.
  if (!other.gameObject().CompareTag("Player") || !boxCollider->enabled()) {
    return;
  }
  Player* player = other.gameObject().GetComponentInParent<Player>();
  assert(player && "PassengersPosition: the collider tagged \"Player\" belongs to no Player");
  RideSession::Instance->PassengersSetOff(passengersCount);
  if (scenario == GameScenario::Pick) {
    SendToBus(*player);
  } else {
    SendOffBus(*player);
  }
  // Disarms the volume only; the object stays active until the routine started above has run to
  // its end.
  Disableobjects();
}

void PassengersPosition::SendToBus(Player& player) {
  for (std::size_t i = 0; i < moveTowardsVehicle.size(); ++i) {
    moveTowardsVehicle[i]->target = player.vehicleDoor;
    moveTowardsVehicle[i]->passengerPoint = this;
    // A trigger lets the passenger pass into the bus and meet its door trigger.
    passengersCapsuleCollider[i]->isTrigger = true;
  }
  StartRoutine(MovePassengersToVehicle(&player));
}

void PassengersPosition::SendOffBus(Player& player) {
  for (const platform::Ref<MoveOutFromVehicle>& walker : moveOutFromVehicle) {
    walker->toMoveOutPoint = player.vehicleDoor;
  }
  StartRoutine(MoveOutOfVehicle(&player));
}

platform::Routine PassengersPosition::MovePassengersToVehicle(platform::Ref<Player> player) {
  co_await platform::NextFrame();
  player->vehicleCam->SetActive(false);
  player->drivingControls->SetActive(false);
  player->cutSceneCamEnter->SetActive(true);
  co_await platform::WaitForSeconds(1.0f);
  // Set before any walker is enabled: PassengerArrived takes a count of zero to mean that the ride
  // is complete.
  passengersOnTheWay = static_cast<int>(moveTowardsVehicle.size());
  for (std::size_t i = 0; i < moveTowardsVehicle.size(); ++i) {
    moveTowardsVehicle[i]->SetEnabled(true);
    moveTowardsVehicle[i]->SetArrived(false);
    animatorPassengers[i]->SetBool("Move", true);
    animatorPassengers[i]->SetBool("Sit", false);
  }
  if (updateGPS) {
    updateGPS->ChangeGPSDestination(passengersAtCheckPoint.front().Get());
  }
  // Comes last, after everything is under way. Switching the object on again runs OnEnable, which
  // arms the point for another ride.
  gameObject().SetActive(false);
}

platform::Routine PassengersPosition::MoveOutOfVehicle(platform::Ref<Player> player) {
  co_await platform::NextFrame();
  player->vehicleCam->SetActive(false);
  player->drivingControls->SetActive(false);
  player->cutSceneCamExit->SetActive(true);
  PassenersOn();
  passengersOnTheWay = static_cast<int>(moveOutFromVehicle.size());
  for (std::size_t i = 0; i < moveOutFromVehicle.size(); ++i) {
    // The walk to the drop position is only prepared here; the walker enabled below is the one
    // that takes the passenger out of the bus.
    moveTowardsDestinations[i]->target = dropPosition;
    moveTowardsDestinations[i]->passengerPoint = this;
    moveOutFromVehicle[i]->SetEnabled(true);
    moveOutFromVehicle[i]->move = true;
    animatorPassengers[i]->SetBool("Bend", true);
    animatorPassengers[i]->SetBool("Sit", false);
  }
  gameObject().SetActive(false);
}

void PassengersPosition::PassenersOn() {
  // Only the passengers this point sends off: another entry of the list would show up on a
  // seat and never leave the bus.
  for (int i = 0; i < passengersCount; ++i) {
    passengersAtCheckPoint[i]->SetActive(true);
  }
}

bool PassengersPosition::Armed() const {
  // The collider is null until Awake has run, and such a point counts as not armed.
  return boxCollider && boxCollider->enabled();
}

// With 3 passengers under way the calls give false, false, true. The count stops at zero, so a
// further call gives true as well.
bool PassengersPosition::PassengerArrived() {
  if (passengersOnTheWay > 0) {
    --passengersOnTheWay;
  }
  return passengersOnTheWay == 0;
}

}  // namespace busline
