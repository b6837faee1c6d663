// A passenger point: waiting passengers board the bus here (Pick) or passengers on the bus get
// off here and walk to the drop position (Drop). Its trigger volume is tagged "CheckPoint".
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsListener.h"
#include "rides/GameScenario.h"
#include "world/GpsDestination.h"

namespace platform {
class Animator;
class BoxCollider;
class CapsuleCollider;
}  // namespace platform

namespace busline {

class MoveOutFromVehicle;
class MoveTowardsDestination;
class MoveTowardsVehicle;
class Player;
class UpdateGPS;

// Its riders (passengersAtCheckPoint) are those of the GPS destination it is.
class PassengersPosition : public GpsDestination, public platform::PhysicsListener {
 public:
  GameScenario scenario = GameScenario::Pick;
  std::vector<platform::Ref<platform::Transform>> positions;
  platform::Ref<platform::Transform> dropPosition;
  std::vector<platform::Ref<platform::GameObject>> toDisableObjects;

  int passengersCount = 0;
  // Index i holds the components of passenger i of passengersAtCheckPoint.
  std::vector<platform::Ref<MoveTowardsVehicle>> moveTowardsVehicle;
  std::vector<platform::Ref<MoveOutFromVehicle>> moveOutFromVehicle;
  std::vector<platform::Ref<MoveTowardsDestination>> moveTowardsDestinations;
  std::vector<platform::Ref<platform::Animator>> animatorPassengers;
  std::vector<platform::Ref<platform::CapsuleCollider>> passengersCapsuleCollider;
  platform::Ref<UpdateGPS> updateGPS;

  void OnTriggerEnter(platform::Collider& other) override;

  platform::Routine MovePassengersToVehicle(platform::Ref<Player> player);
  platform::Routine MoveOutOfVehicle(platform::Ref<Player> player);
  void Enableobjects();
  void Disableobjects();
  void PassenersOn();
  // Counts one passenger of the running ride as seated or arrived; true for the last one, so
  // that a ride with several passengers hands the bus back and is paid once.
  bool PassengerArrived();
  // Waiting for the bus: its volume reacts to the bus until the bus has entered.
  bool Armed() const;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void PlaceWaitingPassengers();
  void CollectPassengerComponents();
  void SendToBus(Player& player);
  void SendOffBus(Player& player);

  platform::Ref<platform::BoxCollider> boxCollider;
  int passengersOnTheWay = 0;
};

}  // namespace busline
