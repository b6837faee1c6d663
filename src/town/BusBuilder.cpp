#include "town/BusBuilder.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "platform/audio/AudioClipFile.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/AssetPaths.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/VehicleCamera.h"
#include "rides/Player.h"
#include "rides/SittingPositionsInVehicle.h"
#include "state/BusUpgrades.h"
#include "town/BusLook.h"
#include "town/SceneObjects.h"
#include "world/BumpCue.h"
#include "world/CameraSettings.h"

namespace busline {

namespace {

constexpr glm::vec3 kCentreOfMass{0.0f, 1.0f, 0.0f};
constexpr float kBodyClearance = 0.6f;  // from the ground to the floor
constexpr float kTrackInset = 0.2f;     // from the body's side in to a wheel's centre
// Clear of the road when the suspension is pressed down, and under the body.
constexpr float kWheelGuardBottom = 0.2f;
constexpr float kWheelGuardTop = 0.55f;
constexpr float kWheelGuardLength = 0.9f;
// The doors stand just ahead of the front axle, the passengers' on the right, the driver's on
// the left; the driver sits a little ahead of them.
constexpr float kDoorAheadOfAxle = 0.8f;
constexpr float kPassengerDoorOut = 0.35f;  // the trigger's centre beyond the body's side
constexpr float kDriverDoorOut = 0.65f;
constexpr glm::vec3 kDoorVolume{2.4f, 2.2f, 2.4f};
constexpr glm::vec3 kDriverDoorVolume{2.6f, 2.2f, 3.0f};    // a forgiving target on foot
constexpr glm::vec3 kDriverSeatFromDoor{1.2f, 0.9f, 0.4f};  // x from the driver's door inwards
// The driver's eyes over his seat, over its back: far enough back to see the wheel and the
// dashboard below the windscreen.
constexpr glm::vec3 kEyesFromSeat{0.0f, 1.2f, -0.25f};
// Seat rows from just behind the door back to the engine bay at the rear.
constexpr float kFirstRowBehindDoor = 1.2f;
constexpr float kEngineBay = 2.4f;
constexpr float kSeatPitch = 1.3f;
// Both cameras stand out from the door on the kerb side, this one ahead of it and the exit camera
// behind it.
constexpr glm::vec3 kEnterCameraFromDoor{5.4f, 3.0f, 6.8f};
constexpr glm::vec3 kExitCameraFromDoor{5.4f, 3.0f, -7.2f};
constexpr float kFacingOut = 90.0f;  // the door point faces away from the bus's right side

float Front(const BusCatalog::Bus& bus) {
  return bus.body.length / 2.0f;
}

// Axles are measured back from the front, so the smallest distance is the front axle, whatever
// their order in the record. On a 12 m bus with an axle at 2.6 m this gives 6 - 2.6 = 3.4.
float FrontAxle(const BusCatalog::Bus& bus) {
  float nearest = bus.body.length;
  for (const BusCatalog::Axle& axle : bus.axles) {
    nearest = std::min(nearest, axle.fromFront);
  }
  return Front(bus) - nearest;
}

// Continuing that example with a body 2.5 m wide: x = 1.25 + 0.35 = 1.6 and z = 3.4 + 0.8 = 4.2.
glm::vec3 PassengerDoor(const BusCatalog::Bus& bus) {
  return {bus.body.width / 2.0f + kPassengerDoorOut, 0.0f, FrontAxle(bus) + kDoorAheadOfAxle};
}

glm::quat Yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// A camera of a cut scene: off until boarding or alighting, looking at the door from the kerb.
platform::GameObject* CutSceneCamera(platform::Scene& scene, const char* name,
                                     platform::Transform& bus, glm::vec3 door, glm::vec3 fromDoor) {
  platform::GameObject* camera = SceneObjects::Child(scene, name, bus, door + fromDoor);
  // LookAt comes after the camera is placed, since the direction depends on where it stands. The
  // target, 1.5 m up the door, is turned from bus to world coordinates; as a child of the bus, the
  // camera then keeps its view of the door when the bus moves.
  camera->transform().LookAt(bus.TransformPoint(door + glm::vec3(0.0f, 1.5f, 0.0f)));
  camera->AddComponent<platform::Camera>();
  camera->SetActive(false);
  return camera;
}

// Two seats a row, either side of the aisle, local to the bus.
std::vector<glm::vec3> SeatPositions(const BusCatalog::Bus& record) {
  const float firstRow = PassengerDoor(record).z - kFirstRowBehindDoor;
  const float lastRow = kEngineBay - Front(record);
  const int rows = std::max(1, static_cast<int>((firstRow - lastRow) / kSeatPitch) + 1);
  std::vector<glm::vec3> seats;
  for (int i = 0; i < rows * 2; ++i) {
    const float side = i % 2 == 0 ? 0.6f : -0.6f;
    const float along = firstRow - kSeatPitch * static_cast<float>(i / 2);
    seats.emplace_back(side, kBodyClearance + 0.45f, along);
  }
  return seats;
}

glm::vec3 DriverSeat(const BusCatalog::Bus& bus) {
  return BusBuilder::DriverDoor(bus) + kDriverSeatFromDoor;
}

BusLook::Fit FitOf(const BusCatalog::Bus& bus) {
  return {kBodyClearance, PassengerDoor(bus), DriverSeat(bus), SeatPositions(bus)};
}

SittingPositionsInVehicle* AddDoor(platform::Scene& scene, platform::Transform& bus,
                                   const BusCatalog::Bus& record) {
  platform::GameObject* door = SceneObjects::Child(scene, "Door", bus, PassengerDoor(record));
  door->tag = "Door";
  SceneObjects::AddVolume(*door, kDoorVolume, true);
  auto* seats = door->AddComponent<SittingPositionsInVehicle>();
  platform::GameObject* seatRow = SceneObjects::Child(scene, "Seats", bus, {});
  const std::vector<glm::vec3> places = SeatPositions(record);
  for (std::size_t i = 0; i < places.size(); ++i) {
    platform::GameObject* seat =
        SceneObjects::Child(scene, fmt::format("Seat{}", i), seatRow->transform(), places[i]);
    seats->positionsInVehicle.emplace_back(&seat->transform());
  }
  return seats;
}

// The hubs one wheel radius above the ground the root stands on; the axles that do not steer hold
// the handbrake.
std::vector<platform::CarController::Wheel> Wheels(const BusCatalog::Bus& bus, float hubHeight) {
  std::vector<platform::CarController::Wheel> wheels;
  const float halfTrack = bus.body.width / 2.0f - kTrackInset;
  for (const BusCatalog::Axle& axle : bus.axles) {
    const float z = Front(bus) - axle.fromFront;
    // Each axle adds its left wheel and then its right. BusLook builds its wheel models in this
    // same order and takes the wheel with negative x to stand for the axle.
    for (const float x : {-halfTrack, halfTrack}) {
      wheels.push_back({{x, hubHeight, z}, axle.steers, axle.drives, !axle.steers});
    }
  }
  return wheels;
}

// The wheels are rays to the vehicle kit, which climb any step: a box round each axle's tyres,
// below the body, is what meets a kerb, while the body overhangs it as a real one does.
void AddWheelGuards(platform::GameObject& root, const BusCatalog::Bus& bus) {
  for (const BusCatalog::Axle& axle : bus.axles) {
    auto* guard = root.AddComponent<platform::BoxCollider>();
    guard->size = {bus.body.width - 0.1f, kWheelGuardTop - kWheelGuardBottom, kWheelGuardLength};
    guard->center = {0.0f, (kWheelGuardTop + kWheelGuardBottom) / 2.0f,
                     Front(bus) - axle.fromFront};
  }
}

// The figures are the record's as the player's upgrades in the garage have raised them.
void AddCar(platform::GameObject& root, int index, const BusCatalog::Bus& bus,
            platform::DrivingControls& controls, platform::AudioSource& engine) {
  auto* car = root.AddComponent<platform::CarController>();
  // The hub height is the component's own wheel radius, so the component has to exist before its
  // wheels can be laid out.
  car->wheels = Wheels(bus, car->wheelRadius);
  const BusUpgrades::Driving driving = BusUpgrades::ForBus(bus, index);
  car->motorForce = driving.motorForce;
  car->brakeForce = driving.brakeForce;
  car->maxspeed = driving.maxspeed;
  car->maxSteerAngle = driving.maxSteerAngle;
  car->highSpeedSteerAngle = driving.highSpeedSteerAngle;
  // A factor on the component's default grip, unlike the figures above, which replace theirs.
  car->frictionSlip *= driving.gripFactor;
  car->controls = &controls;
  car->engineSound = &engine;
}

void AddVehicle(platform::GameObject& root, int index, const BusCatalog::Bus& bus) {
  auto* body = root.AddComponent<platform::Rigidbody>();
  body->mass = bus.mass;
  body->centerOfMass = kCentreOfMass;
  auto* hull = root.AddComponent<platform::BoxCollider>();
  hull->size = {bus.body.width, bus.body.height, bus.body.length};
  hull->center = {0.0f, kBodyClearance + bus.body.height / 2.0f, 0.0f};
  AddWheelGuards(root, bus);
  auto* controls = root.AddComponent<platform::DrivingControls>();
  auto* engine = root.AddComponent<platform::AudioSource>();
  engine->loop = true;
  engine->clip =
      platform::AudioClipFile::Load("Engine", platform::AssetPaths::Resolve("sounds/engine.ogg"));
  AddCar(root, index, bus, *controls, *engine);
  auto* camera = root.AddComponent<CameraSettings>();
  camera->distance = bus.camera.distance;
  camera->height = bus.camera.height;
  camera->angle = bus.camera.angle;
  camera->driverEye = DriverSeat(bus) + kEyesFromSeat;
}

}  // namespace

// Mirrors the passengers' door to the left side at the same z, a little further out: -(1.25 +
// 0.65) = -1.9 for a body 2.5 m wide.
glm::vec3 BusBuilder::DriverDoor(const BusCatalog::Bus& bus) {
  return {-(bus.body.width / 2.0f + kDriverDoorOut), 0.0f, PassengerDoor(bus).z};
}

platform::GameObject* BusBuilder::Build(platform::Scene& scene, int index,
                                        const BusCatalog::Bus& bus, const TownLayout::Pose& pose,
                                        const Shared& shared) {
  platform::GameObject* root =
      SceneObjects::Place(scene, fmt::format("Bus{}{}", index, bus.name), pose);
  root->SetActive(false);
  root->tag = "Player";  // the passenger points look for the bus's body by this tag
  AddVehicle(*root, index, bus);
  const glm::vec3 door = PassengerDoor(bus);
  BusLook::Build(*root, bus, FitOf(bus));
  AddDoor(scene, root->transform(), bus);

  platform::GameObject* doorPoint =
      SceneObjects::Child(scene, "DoorPoint", root->transform(), door);
  doorPoint->transform().SetLocalRotation(Yaw(kFacingOut));
  const glm::vec3 driverDoor = DriverDoor(bus);
  platform::GameObject* seat =
      SceneObjects::Child(scene, "DriverSeat", root->transform(), DriverSeat(bus));
  platform::GameObject* sit = SceneObjects::Child(scene, "Sit", root->transform(), driverDoor);
  sit->tag = "Sit";
  SceneObjects::AddVolume(*sit, kDriverDoorVolume, true);

  auto* bump = root->AddComponent<BumpCue>();
  bump->thud =
      platform::AudioClipFile::Load("Bump", platform::AssetPaths::Resolve("sounds/bump.ogg"));
  if (shared.vehicleCamera) {
    bump->view = shared.vehicleCamera->GetComponent<platform::VehicleCamera>();
  }

  auto* player = root->AddComponent<Player>();
  player->vehicleDoor = &doorPoint->transform();
  player->driverSittingPositionAtStart = &seat->transform();
  player->vehicleCam = shared.vehicleCamera;
  player->drivingControls = shared.drivingControls;
  player->cutSceneCamEnter =
      CutSceneCamera(scene, "CutSceneCamEnter", root->transform(), door, kEnterCameraFromDoor);
  player->cutSceneCamExit =
      CutSceneCamera(scene, "CutSceneCamExit", root->transform(), door, kExitCameraFromDoor);
  return root;
}

platform::GameObject* BusBuilder::BuildShowroom(platform::Scene& scene, int index,
                                                const BusCatalog::Bus& bus,
                                                const TownLayout::Pose& pose) {
  platform::GameObject* root =
      SceneObjects::Place(scene, fmt::format("Bus{}{}", index, bus.name), pose);
  root->SetActive(false);
  AddVehicle(*root, index, bus);
  root->GetComponent<platform::CarController>()->canControl = false;  // the brakes hold it
  BusLook::Build(*root, bus, FitOf(bus));
  return root;
}

}  // namespace busline
