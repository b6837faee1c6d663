/*
 * Parks the bus once: the first contact with the bay sets inBay, and from then on OnTriggerEnter
 * returns at once. ControlsOff and GetControlsBack serve the boosts and leave that flag alone.
 * Awake must have found both components before the other methods use them.
 */
#include "parking/VehicleController.h"

#include <cassert>

#include "parking/ParkingManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"

namespace busline {

void VehicleController::Awake() {
  rigidbody = gameObject().GetComponent<platform::Rigidbody>();
  vehicleController = gameObject().GetComponent<platform::CarController>();
  assert(rigidbody && vehicleController &&
         "VehicleController: put it on the bus root, beside its Rigidbody and CarController");
}

void VehicleController::OnEnable() {
  Instance = this;
}

void VehicleController::Start() {
  vehicleController->StartEngine();
}

void VehicleController::OnTriggerEnter(platform::Collider& other) {
  if (inBay || !other.gameObject().CompareTag("FinishPoint")) {
    return;
  }
  // Checked before inBay is set, so a contact without a manager or a target leaves the bus able to
  // park on a later trigger entry.
  ParkingManager* parking = ParkingManager::Instance.Get();
  if (!parking || !parking->FinalParkingObject) {
    return;
  }
  inBay = true;
  parking->BeforeLevelCompleteAction();
  SnapIntoBay(*parking->FinalParkingObject);
  // Freezing comes after the snap, when the bus already stands in its final place with no speed
  // left.
  rigidbody->constraints = platform::RigidbodyConstraints::FreezePosition;
  vehicleController->KillEngine();
  other.gameObject().SetActive(false);
}

// The bay decides where the bus stands on the ground; the bus keeps its own height.
void VehicleController::SnapIntoBay(const platform::Transform& bay) {
  const glm::vec3 at = bay.position();
  platform::Transform& bus = transform();
  bus.SetPositionAndRotation({at.x, bus.position().y, at.z}, bay.rotation());
  rigidbody->SetVelocity(glm::vec3(0.0f));
  rigidbody->SetAngularVelocity(glm::vec3(0.0f));
}

void VehicleController::ControlsOff() {
  rigidbody->SetVelocity(glm::vec3(0.0f));
  rigidbody->SetAngularVelocity(glm::vec3(0.0f));
  rigidbody->drag = kTakenAwayDrag;
  vehicleController->canControl = false;
}

void VehicleController::GetControlsBack() {
  // Drag goes back to zero, not to a value remembered from before ControlsOff.
  rigidbody->drag = 0.0f;
  vehicleController->canControl = true;
}

}  // namespace busline
