// A small driving scene for the ride tests: flat ground with real physics, a bus with its door,
// seats and cameras, the scene's own driving HUD, the session manager with its fuel component,
// the passenger dispatch, the GPS line and the minimap camera, built the way the scene builder
// wires them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/CarController.h"
#include "rides/GameScenario.h"
#include "rides/MoveOutFromVehicle.h"
#include "rides/MoveTowardsDestination.h"
#include "rides/MoveTowardsVehicle.h"
#include "rides/PassengerManager.h"
#include "rides/PassengersPosition.h"
#include "rides/Player.h"
#include "rides/SittingPositionsInVehicle.h"
#include "session/HudBuilder.h"
#include "session/Manager.h"
#include "session/Refueling.h"
#include "support/GameFixture.h"
#include "world/GpsHandler.h"
#include "world/MapLookAtCamera.h"

namespace busline::ridestest {

// The bus's parts, as the tests look at them. The bus stands with its origin on the ground
// between the wheels, facing +z; its passenger door is on the right (+x), ahead of the middle.
struct Bus {
  platform::GameObject* root = nullptr;
  Player* player = nullptr;
  platform::Rigidbody* body = nullptr;
  platform::CarController* car = nullptr;
  platform::Transform* door = nullptr;  // where passengers walk to, just outside the door
  SittingPositionsInVehicle* seats = nullptr;
  std::vector<platform::Transform*> seatPoints;
  platform::Transform* driverSeat = nullptr;
  platform::GameObject* sitTrigger = nullptr;
};

// A passenger character with its walkers, inactive until a point places it.
struct Passenger {
  platform::GameObject* object = nullptr;
  MoveTowardsVehicle* boarding = nullptr;
  MoveOutFromVehicle* stepOut = nullptr;
  MoveTowardsDestination* walkAway = nullptr;
  platform::Animator* animator = nullptr;
  platform::CapsuleCollider* capsule = nullptr;
};

class RideScene : public testsupport::GameFixture {
 protected:
  static constexpr glm::vec3 kDoorOffset{1.6f, 0.0f, 3.0f};  // bus-local door point

  // `sceneName` is the mode the scene runs as ("DayScene" or "CareerDayScene"). The manager
  // takes the walk-in start, so the bus stands frozen until the ride cycle begins.
  explicit RideScene(std::string sceneName = "DayScene");

  // What the seated driver sets going: the bus is freed and, a second later, a ride offered.
  void BeginRideCycle();

  Passenger MakePassenger(const std::string& name);
  // An inactive passenger point at `position` (ground level, facing +z) with one stand position
  // per entry of `standPositions` (world), the passengers `riders`, a drop position and a
  // marker.
  PassengersPosition* MakePoint(const std::string& name, glm::vec3 position, GameScenario scenario,
                                const std::vector<glm::vec3>& standPositions,
                                const std::vector<Passenger>& riders);
  // An inactive fuel bay trigger at `position`.
  platform::GameObject* MakeFuelBay(glm::vec3 position);
  // Places the bus (standing, freed) at `position` facing +z.
  void PlaceBus(glm::vec3 position);
  // Puts `passenger` into the bus as a boarding passenger leaves it: hidden on seat `seat`.
  void SeatInBus(const Passenger& passenger, int seat);
  glm::vec3 DoorOfBusAt(glm::vec3 busPosition) const { return busPosition + kDoorOffset; }

  // Steps frames until `done`, at most `seconds` of game time; true when it came.
  bool RunUntil(const std::function<bool()>& done, float seconds);

  int LevelSuccessCount() const;  // the level panel sequences run so far, by their events
  int Interstitials(const std::string& placement) const;

  // The fade image is shown while a fade runs.
  bool Fading() const { return fadeImage->gameObject().activeSelf(); }

  Bus bus;
  Manager* manager = nullptr;
  Refueling* refueling = nullptr;
  PassengerManager* dispatch = nullptr;
  GpsHandler* gps = nullptr;
  MapLookAtCamera* minimap = nullptr;
  platform::Image* fadeImage = nullptr;
  platform::GameObject* vehicleCam = nullptr;
  platform::GameObject* cutSceneCamEnter = nullptr;
  platform::GameObject* cutSceneCamExit = nullptr;
  platform::GameObject* drivingControls = nullptr;
  platform::GameObject* engineStartBtn = nullptr;
  platform::GameObject* levelCompletePanel = nullptr;
  platform::GameObject* taskCompletePanel = nullptr;
  platform::GameObject* fuelRefillPanel = nullptr;
  platform::Transform* parentPassenger = nullptr;
  HudBuilder::Hud hud;

 private:
  void BuildHud();
  void BuildGround();
  void BuildBus();
  void BuildManager();
  void BuildDispatch();
};

}  // namespace busline::ridestest
