#include "town/BusBuilder.h"

#include <fmt/format.h>

#include "platform/audio/AudioClipFile.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/AssetPaths.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DrivingControls.h"
#include "rides/Player.h"
#include "rides/SittingPositionsInVehicle.h"
#include "town/BusLook.h"
#include "town/SceneObjects.h"
#include "world/CameraSettings.h"

namespace busline {

namespace {

constexpr float kMass = 10000.0f;
constexpr glm::vec3 kCentreOfMass{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kBodySize{2.5f, 2.8f, 12.0f};
constexpr float kBodyClearance = 0.6f;  // from the ground to the floor
constexpr glm::vec3 kPassengerDoor{1.6f, 0.0f, 4.2f};
constexpr glm::vec3 kDoorVolume{2.4f, 2.2f, 2.4f};
constexpr glm::vec3 kDriverDoorVolume{1.6f, 2.2f, 2.2f};
constexpr glm::vec3 kDriverSeat{-0.7f, 0.9f, 4.6f};
constexpr int kSeatRows = 6;
constexpr float kSeatPitch = 1.3f;
constexpr float kFacingOut = 90.0f;  // the door point faces away from the bus's right side

glm::quat Yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// A camera of a cut scene: off until boarding or alighting, looking at the door from the kerb.
platform::GameObject* CutSceneCamera(platform::Scene& scene, const char* name,
                                     platform::Transform& bus, glm::vec3 localPosition) {
  platform::GameObject* camera = SceneObjects::Child(scene, name, bus, localPosition);
  camera->transform().LookAt(bus.TransformPoint(kPassengerDoor + glm::vec3(0.0f, 1.5f, 0.0f)));
  camera->AddComponent<platform::Camera>();
  camera->SetActive(false);
  return camera;
}

SittingPositionsInVehicle* AddDoor(platform::Scene& scene, platform::Transform& bus) {
  platform::GameObject* door = SceneObjects::Child(scene, "Door", bus, kPassengerDoor);
  door->tag = "Door";
  SceneObjects::AddVolume(*door, kDoorVolume, true);
  auto* seats = door->AddComponent<SittingPositionsInVehicle>();
  platform::GameObject* seatRow = SceneObjects::Child(scene, "Seats", bus, {});
  for (int i = 0; i < kSeatRows * 2; ++i) {
    const float side = i % 2 == 0 ? 0.6f : -0.6f;
    const float along = 3.0f - kSeatPitch * static_cast<float>(i / 2);
    platform::GameObject* seat =
        SceneObjects::Child(scene, fmt::format("Seat{}", i), seatRow->transform(),
                            {side, kBodyClearance + 0.45f, along});
    seats->positionsInVehicle.emplace_back(&seat->transform());
  }
  return seats;
}

void AddVehicle(platform::GameObject& root, const TownLayout::Bus& bus) {
  auto* body = root.AddComponent<platform::Rigidbody>();
  body->mass = kMass;
  body->centerOfMass = kCentreOfMass;
  auto* hull = root.AddComponent<platform::BoxCollider>();
  hull->size = kBodySize;
  hull->center = {0.0f, kBodyClearance + kBodySize.y / 2.0f, 0.0f};
  auto* controls = root.AddComponent<platform::DrivingControls>();
  auto* engine = root.AddComponent<platform::AudioSource>();
  engine->loop = true;
  engine->clip =
      platform::AudioClipFile::Load("Engine", platform::AssetPaths::Resolve("sounds/engine.ogg"));
  auto* car = root.AddComponent<platform::CarController>();
  car->maxspeed = bus.maxspeed;
  car->controls = controls;
  car->engineSound = engine;
  auto* camera = root.AddComponent<CameraSettings>();
  camera->distance = bus.distance;
  camera->height = bus.height;
  camera->angle = bus.angle;
}

}  // namespace

platform::GameObject* BusBuilder::Build(platform::Scene& scene, int index,
                                        const TownLayout::Bus& bus, const TownLayout::Pose& pose,
                                        const Shared& shared) {
  platform::GameObject* root =
      SceneObjects::Place(scene, fmt::format("Bus{}{}", index, bus.name), pose);
  root->SetActive(false);
  root->tag = "Player";  // the passenger points look for the bus's body by this tag
  AddVehicle(*root, bus);
  BusLook::Build(*root, index, {kBodyClearance, kPassengerDoor});
  AddDoor(scene, root->transform());

  platform::GameObject* doorPoint =
      SceneObjects::Child(scene, "DoorPoint", root->transform(), kPassengerDoor);
  doorPoint->transform().SetLocalRotation(Yaw(kFacingOut));
  platform::GameObject* seat =
      SceneObjects::Child(scene, "DriverSeat", root->transform(), kDriverSeat);
  platform::GameObject* sit = SceneObjects::Child(scene, "Sit", root->transform(), kDriverDoor);
  sit->tag = "Sit";
  SceneObjects::AddVolume(*sit, kDriverDoorVolume, true);

  auto* player = root->AddComponent<Player>();
  player->vehicleDoor = &doorPoint->transform();
  player->driverSittingPositionAtStart = &seat->transform();
  player->vehicleCam = shared.vehicleCamera;
  player->drivingControls = shared.drivingControls;
  player->cutSceneCamEnter =
      CutSceneCamera(scene, "CutSceneCamEnter", root->transform(), {7.0f, 3.0f, 11.0f});
  player->cutSceneCamExit =
      CutSceneCamera(scene, "CutSceneCamExit", root->transform(), {7.0f, 3.0f, -3.0f});
  return root;
}

}  // namespace busline
