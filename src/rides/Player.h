// The bus's link with the world: stops and sets the bus into a passenger point or a fuel bay,
// takes the controls away there and gives them back once the passengers are seated.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsListener.h"
#include "state/SceneTable.h"

namespace platform {
class CarController;
class Rigidbody;
}  // namespace platform

namespace busline {

class Player : public platform::Component, public platform::PhysicsListener {
 public:
  static constexpr float kBayDrag = 5.0f;
  static constexpr float kDrivingDrag = 0.015f;
  static constexpr float kDrivingMaxEngineVolume = 0.35f;
  static constexpr float kDrivingIdleEngineVolume = 0.3f;
  // m/s at least at which the bus, moving towards a walker, runs into him.
  static constexpr float kKnockDownSpeed = 0.5f;

  // The active bus.
  static inline platform::Ref<Player> Instance;

  platform::Ref<platform::Transform> vehicleDoor;
  platform::Ref<platform::Transform> driverSittingPositionAtStart;
  platform::Ref<platform::GameObject> vehicleCam;
  platform::Ref<platform::GameObject> cutSceneCamEnter;
  platform::Ref<platform::GameObject> cutSceneCamExit;
  platform::Ref<platform::GameObject> drivingControls;

  // Taken from the bus before its first frame.
  platform::Ref<platform::Rigidbody> rigidBody;
  platform::Ref<platform::CarController> vehicleController;
  std::string sceneName;
  // The bus is inside a fuel bay; a second entry is ignored until it has left.
  bool fuelTrigger = false;

  // Hands the bus back after boarding; in the career scene it completes the task instead.
  void GetControlsBack();

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  void OnCollisionEnter(const platform::Collision& collision) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  // A trigger volume and how many colliders of this bus are inside it.
  struct TouchedVolume {
    platform::Ref<platform::Collider> volume;
    int colliders = 0;
  };

  // `walking`: the walker's own velocity.
  bool RunsInto(const platform::Collision& collision, glm::vec3 walking) const;
  // True when the first collider of the bus enters `volume`.
  bool NoteEntry(platform::Collider& volume);
  // True when the last collider of the bus leaves `volume`.
  bool NoteExit(platform::Collider& volume);
  void EnterPassengerPoint(platform::Transform& point);
  void EnterFuelBay(platform::Transform& bay);
  // Stops the bus dead, sets it onto `bay` and takes the controls away.
  void StopInBay(platform::Transform& bay);
  // Stops fuel draining and, in the career scene, the level countdown.
  void PauseTheRun();
  bool InCareer() const { return SceneTable::Is(sceneName, SceneKind::kCareer); }

  std::vector<TouchedVolume> touchedVolumes;
};

}  // namespace busline
