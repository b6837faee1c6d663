/*
 * Assembles the driving scene that the ride tests step through, then offers helpers that place the
 * bus, passengers and trigger volumes in it. The constructor runs the builders in dependency
 * order: each leaves pointers in members that later ones read, and a single engine step follows.
 * Points, bays and passengers are handed back switched off, so a test finishes its setup before
 * activating them. Placing something only changes its state; the test must step the engine before
 * the physics can report a trigger.
 */
#include "rides/RideScene.h"

#include <algorithm>
#include <memory>

#include "platform/core/MeshFilter.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/nav/LineRenderer.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "state/GameConstants.h"
#include "state/SpawnManagerScriptableObject.h"

namespace busline::ridestest {

using platform::GameObject;
using platform::Transform;

namespace {

// Switched off before any component is attached, so a caller can fill in every field before the
// object first runs.
GameObject* MakeInactive(const std::string& name, Transform* parent = nullptr) {
  GameObject* object = GameObject::Create(name, parent);
  object->SetActive(false);
  return object;
}

// The position is local to `parent`; without a parent it is a world position, which MakePoint
// relies on for its stands.
GameObject* MakeAt(const std::string& name, glm::vec3 position, Transform* parent = nullptr) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform().SetLocalPosition(position);
  return object;
}

// `center` is an offset in the object's own space, so the volume moves with the object.
platform::BoxCollider* AddTrigger(GameObject& object, glm::vec3 center, glm::vec3 size) {
  auto* box = object.AddComponent<platform::BoxCollider>();
  box->isTrigger = true;
  box->center = center;
  box->size = size;
  return box;
}

}  // namespace

RideScene::RideScene(std::string sceneName) {
  // The name is moved away here, so the builders read the mode back from SelectedMode and
  // `sceneName` must not be used below.
  GameConstants::SelectedMode = std::move(sceneName);
  GameConstants::GameStartFromHome = true;
  engine.EmplaceModule<platform::PhysicsWorld>();
  // The order matters: the bus takes `drivingControls` from the HUD, the dispatch takes the bus's
  // transform, and the manager takes the bus, the GPS line, the minimap camera and the HUD
  // references.
  BuildHud();
  BuildGround();
  BuildBus();
  BuildDispatch();
  BuildManager();
  engine.Step(kFrame);  // every Start: the manager takes the walk-in start
}

void RideScene::BuildGround() {
  GameObject* ground = GameObject::Create("Ground");
  auto mesh = std::make_shared<platform::Mesh>();
  // A flat 400 by 400 square at height 0, large enough to hold both stations at z = 150 and z =
  // -150.
  mesh->vertices = {{-200, 0, -200}, {-200, 0, 200}, {200, 0, 200}, {200, 0, -200}};
  // The winding makes both triangles face up: for 0, 1, 2 the edges (0, 0, 400) and (400, 0, 400)
  // have a cross product along +y.
  mesh->indices = {0, 1, 2, 0, 2, 3};
  ground->AddComponent<platform::MeshFilter>()->mesh = std::move(mesh);
  ground->AddComponent<platform::MeshCollider>();
}

// Needs `drivingControls` from BuildHud. The root is still inactive on return.
void RideScene::BuildBus() {
  bus.root = MakeInactive("Bus");
  bus.root->tag = "Player";
  bus.body = bus.root->AddComponent<platform::Rigidbody>();
  bus.body->mass = 10000.0f;
  bus.car = bus.root->AddComponent<platform::CarController>();
  auto* body = bus.root->AddComponent<platform::BoxCollider>();
  // Spans y 0.5 to 3.5 and z -6 to 6, so the solid body clears the ground by half a metre while
  // the origin stays at ground level.
  body->center = {0.0f, 2.0f, 0.0f};
  body->size = {2.5f, 3.0f, 12.0f};
  Transform* root = &bus.root->transform();

  bus.door = &MakeAt("Bus/DoorPoint", kDoorOffset, root)->transform();
  GameObject* doorTrigger = MakeAt("Bus/Door", {1.6f, 1.0f, 3.0f}, root);
  doorTrigger->tag = "Door";
  // Covers x 0.35 to 2.85 and z 2 to 4 in bus space, reaching out past the body's side at 1.25 and
  // around the door point.
  AddTrigger(*doorTrigger, glm::vec3(0.0f), {2.5f, 2.0f, 2.0f});
  bus.seats = doorTrigger->AddComponent<SittingPositionsInVehicle>();
  for (int i = 0; i < 3; ++i) {
    // Seats alternate left and right, one metre further back each time: x -0.6, 0.6, -0.6 at z 0,
    // -1, -2.
    const glm::vec3 seat{i % 2 == 0 ? -0.6f : 0.6f, 1.2f, -1.0f * static_cast<float>(i)};
    bus.seatPoints.push_back(&MakeAt("Bus/Seat" + std::to_string(i), seat, root)->transform());
    bus.seats->positionsInVehicle.emplace_back(bus.seatPoints.back());
  }
  bus.driverSeat = &MakeAt("Bus/DriverSeat", {-0.6f, 1.3f, 5.0f}, root)->transform();
  bus.sitTrigger = MakeAt("Bus/Sit", {-1.9f, 1.0f, 5.0f}, root);
  bus.sitTrigger->tag = "Sit";
  // Covers x -2.4 to -1.4, wholly outside the body's left side at -1.25, so a driver on foot can
  // reach it.
  AddTrigger(*bus.sitTrigger, glm::vec3(0.0f), {1.0f, 2.0f, 1.5f});

  vehicleCam = MakeAt("Bus/VehicleCam", {0.0f, 4.0f, -12.0f}, root);
  cutSceneCamEnter = MakeInactive("Bus/CutSceneEnter", root);
  cutSceneCamExit = MakeInactive("Bus/CutSceneExit", root);

  bus.player = bus.root->AddComponent<Player>();
  bus.player->vehicleDoor = bus.door;
  bus.player->driverSittingPositionAtStart = bus.driverSeat;
  bus.player->vehicleCam = vehicleCam;
  bus.player->cutSceneCamEnter = cutSceneCamEnter;
  bus.player->cutSceneCamExit = cutSceneCamExit;
  bus.player->drivingControls = drivingControls;
}

void RideScene::BuildDispatch() {
  parentPassenger = &GameObject::Create("Passengers")->transform();
  GameObject* line = GameObject::Create("GpsLine");
  gps = line->AddComponent<GpsHandler>();
  gps->lineRenderer = line->AddComponent<platform::LineRenderer>();
  line->SetActive(false);
  GameObject* mapCamera = MakeAt("MinimapCamera", {0.0f, 60.0f, 0.0f});
  minimap = mapCamera->AddComponent<MapLookAtCamera>();
  mapCamera->SetActive(false);

  GameObject* dispatcher = MakeInactive("PassengerManager");
  dispatch = dispatcher->AddComponent<PassengerManager>();
  dispatch->parentPassenger = parentPassenger;
  dispatch->gpsHandler = gps;
  dispatch->mapCamera = mapCamera;
  dispatch->vehicleCurrentPosition = &bus.root->transform();
  dispatch->northStation = &MakeAt("NorthStation", {0.0f, 0.0f, 150.0f})->transform();
  dispatch->southStation = &MakeAt("SouthStation", {0.0f, 0.0f, -150.0f})->transform();
  // Activated last, once the stations, the GPS handler and the bus transform are all set.
  dispatcher->SetActive(true);
}

// The scene's own HUD, whose manager references are completed below: the rides see the panels a
// player would.
void RideScene::BuildHud() {
  hud = HudBuilder::Build(platform::SceneManager::GetActiveScene(), GameConstants::SelectedMode);
  drivingControls = hud.pedals.root;
  fadeImage = hud.refs.fadeImage.Get();
  engineStartBtn = hud.refs.engineStartBtn.Get();
  levelCompletePanel = hud.refs.levelCompletePanel.Get();
  taskCompletePanel = hud.refs.taskCompletePanel.Get();
  fuelRefillPanel = hud.refs.fuelRefillPanel.Get();
}

void RideScene::BuildManager() {
  GameObject* controller = MakeInactive("Manager");
  refueling = controller->AddComponent<Refueling>();
  refueling->Data = &SpawnManagerScriptableObject::Asset();
  // A reference, not a copy: the fields filled in below also land in `hud`, which HudBuilder::Wire
  // receives afterwards.
  ManagerScene& refs = hud.refs;
  refs.gameVehicle = {&bus.root->transform()};
  refs.stateSave = &SpawnManagerScriptableObject::Asset();
  refs.refueling = refueling;
  refs.gpsHandler = gps;
  refs.mapCamera = dispatch->mapCamera;
  manager = controller->AddComponent<Manager>();
  manager->Wire(refs);
  HudBuilder::Wire(hud, *manager, *refueling, nullptr, GameConstants::SelectedMode);
  // Both Wire calls come before this, so the manager and the fuel component first run with their
  // references in place.
  controller->SetActive(true);
}

void RideScene::BeginRideCycle() {
  manager->ShowRidesPanelAfterDriverSit();
  // The two extra frames carry the run past the one-second delay instead of ending right on it.
  engine.RunFor(1.0f + 2 * kFrame);
}

Passenger RideScene::MakePassenger(const std::string& name) {
  Passenger passenger;
  passenger.object = MakeInactive(name, parentPassenger);
  passenger.animator = passenger.object->AddComponent<platform::Animator>();
  auto* body = passenger.object->AddComponent<platform::Rigidbody>();
  // Kinematic, so the walkers move the figure through its transform and neither gravity nor
  // collisions push it about.
  body->isKinematic = true;
  passenger.capsule = passenger.object->AddComponent<platform::CapsuleCollider>();
  passenger.capsule->radius = 0.3f;
  passenger.capsule->height = 1.7f;
  passenger.capsule->center = {0.0f, 0.9f, 0.0f};
  passenger.boarding = passenger.object->AddComponent<MoveTowardsVehicle>();
  passenger.stepOut = passenger.object->AddComponent<MoveOutFromVehicle>();
  passenger.walkAway = passenger.object->AddComponent<MoveTowardsDestination>();
  // All three walkers start disabled, so activating the passenger does not by itself set one
  // going.
  passenger.boarding->SetEnabled(false);
  passenger.stepOut->SetEnabled(false);
  passenger.walkAway->SetEnabled(false);
  return passenger;
}

PassengersPosition* RideScene::MakePoint(const std::string& name, glm::vec3 position,
                                         GameScenario scenario,
                                         const std::vector<glm::vec3>& standPositions,
                                         const std::vector<Passenger>& riders) {
  GameObject* point = MakeInactive(name);
  point->tag = "CheckPoint";
  point->transform().SetPosition(position);
  // Reaches 2 m to each side of the point and from the ground up to 3 m.
  AddTrigger(*point, {0.0f, 1.5f, 0.0f}, {4.0f, 3.0f, 4.0f});
  auto* passengers = point->AddComponent<PassengersPosition>();
  passengers->scenario = scenario;
  for (std::size_t i = 0; i < standPositions.size(); ++i) {
    // Stands have no parent, so their positions stay in world space and do not shift with the
    // point.
    passengers->positions.emplace_back(
        &MakeAt(name + "/Stand" + std::to_string(i), standPositions[i])->transform());
  }
  for (const Passenger& rider : riders) {
    passengers->passengersAtCheckPoint.emplace_back(rider.object);
  }
  // Eight metres along +x, on the bus's door side and well outside the trigger, which ends at 2.
  passengers->dropPosition =
      &MakeAt(name + "/Drop", position + glm::vec3(8.0f, 0.0f, 0.0f))->transform();
  passengers->toDisableObjects.emplace_back(MakeInactive(name + "/Marker"));
  return passengers;
}

GameObject* RideScene::MakeFuelBay(glm::vec3 position) {
  GameObject* bay = MakeInactive("FuelBay");
  bay->tag = "Fuel";
  bay->transform().SetPosition(position);
  // Shorter than the 12 m bus, so body and door can be in it separately. With the bay at z = 40
  // the volume is z 38 to 42: a bus at 43 still has its body (37 to 49) inside, but its door
  // trigger (45 to 47) is out.
  AddTrigger(*bay, {0.0f, 1.5f, 0.0f}, {4.0f, 3.0f, 4.0f});
  return bay;
}

void RideScene::PlaceBus(glm::vec3 position) {
  // Lifts any freeze left on the body, so the bus can move again after being placed.
  bus.body->constraints = platform::RigidbodyConstraints::None;
  bus.root->transform().SetPositionAndRotation(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Drops the speed from before the move, so the bus does not roll on from its new place.
  bus.body->SetVelocity(glm::vec3(0.0f));
}

// `seat` indexes `seatPoints` unchecked and must be 0 to 2.
void RideScene::SeatInBus(const Passenger& passenger, int seat) {
  Transform& seatPoint = *bus.seatPoints[static_cast<std::size_t>(seat)];
  // Parented to the bus so the passenger rides along; the world pose kept here is replaced by the
  // seat's on the next line.
  passenger.object->transform().SetParent(&bus.root->transform(), true);
  passenger.object->transform().SetPositionAndRotation(seatPoint.position(), seatPoint.rotation());
  // As a trigger the capsule cannot push against the bus body that surrounds it.
  passenger.capsule->isTrigger = true;
  passenger.object->SetActive(false);
}

bool RideScene::RunUntil(const std::function<bool()>& done, float seconds) {
  const float end = platform::Time::time() + seconds;
  // The condition is tested before the clock, so one that already holds returns true without a
  // step, and one met by the very last step still counts.
  while (!done()) {
    if (platform::Time::time() >= end) {
      return false;
    }
    engine.Step(kFrame);
  }
  return true;
}

int RideScene::LevelSuccessCount() const {
  const auto events = ads.Of("GameData");
  return static_cast<int>(std::count_if(events.begin(), events.end(), [](const auto& call) {
    // The size check comes first, so events with fewer than three entries are passed over instead
    // of read out of range.
    return call.data.size() >= 3 && call.data[2] == "Complete";
  }));
}

int RideScene::Interstitials(const std::string& placement) const {
  return ads.Count("Interstitial", placement);
}

}  // namespace busline::ridestest
