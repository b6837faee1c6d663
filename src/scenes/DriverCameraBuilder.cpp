#include "scenes/DriverCameraBuilder.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/core/Camera.h"
#include "platform/ui/Graphic.h"
#include "town/SceneObjects.h"
#include "world/CameraDragArea.h"
#include "world/CameraFollow.h"
#include "world/CameraRotation.h"

namespace busline {

namespace {

constexpr float kHeadHeight = 1.5f;
constexpr float kBehind = 6.0f;
constexpr float kAbove = 1.5f;  // over the head
// A tenth of a degree per pixel dragged, as the touch orbit turns.
constexpr float kDegreesPerPointerUnit = 1.0f;

}  // namespace

platform::GameObject* DriverCameraBuilder::Build(platform::Scene& scene,
                                                 platform::GameObject& driver,
                                                 platform::GameObject& controls) {
  platform::GameObject* head =
      SceneObjects::Child(scene, "CameraTarget", driver.transform(), {0.0f, kHeadHeight, 0.0f});
  platform::GameObject* camera = SceneObjects::Create(scene, "DriverCamera");
  camera->AddComponent<platform::Camera>();
  auto* follow = camera->AddComponent<CameraFollow>();
  follow->target = &head->transform();
  follow->distance = std::hypot(kBehind, kAbove);
  follow->y = glm::degrees(std::atan2(kAbove, kBehind));
  const glm::vec3 facing = driver.transform().forward();
  follow->x = glm::degrees(std::atan2(facing.x, facing.z));
  // The pointer works the walking stick and the buttons too: the camera turns only while the
  // free part of the screen is dragged.
  follow->pointerOrbit = false;
  follow->rotationDamping = kDegreesPerPointerUnit;
  auto* rotation = camera->AddComponent<CameraRotation>();
  rotation->orbit = follow;
  controls.AddComponent<platform::Graphic>();  // the free screen takes the pointer
  auto* area = controls.AddComponent<CameraDragArea>();
  area->follow = follow;
  area->rotation = rotation;
  follow->Place();
  return camera;
}

}  // namespace busline
