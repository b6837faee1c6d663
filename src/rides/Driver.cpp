/*
 * Takes the player from walking the driver character to driving the bus. Start prepares the walk
 * and needs Player::Instance to be set already. Entering the collider tagged "Sit" swaps the
 * cameras and calls VehicleControlsOn, which shows the driving canvas, asks the session for the
 * rides panel and hides the driver. VehicleControlsOn can also be called without the trigger, so
 * it seats him itself.
 */
#include "rides/Driver.h"

#include <cassert>

#include "platform/anim/Animator.h"
#include "platform/character/ThirdPersonUserControl.h"
#include "platform/physics/Collider.h"
#include "rides/Player.h"
#include "rides/RideSession.h"
#include "state/GameConstants.h"

namespace busline {

void Driver::Start() {
  Instance = this;
  anim = gameObject().GetComponent<platform::Animator>();
  assert(anim && "Driver: give the driver character an Animator");
  cutsceneCamera = Player::Instance->cutSceneCamEnter;
  sittingPointParticle->SetActive(true);
  triggerd = false;
  thirdPersonUserControl->SetEnabled(true);
}

void Driver::OnTriggerEnter(platform::Collider& other) {
  if (!other.gameObject().CompareTag("Sit") || triggerd) {
    return;
  }
  RideSession::Instance->FadeImageLong(true);
  driverCanvasControl->SetActive(false);
  MoveOntoSeat();
  sittingPointParticle->SetActive(false);
  driverCamera->SetActive(false);
  vehicleCamera->SetActive(true);
  VehicleControlsOn();
}

// Returns before setting triggerd during a vehicle change or next ride, so the seat trigger stays
// armed in that case.
void Driver::VehicleControlsOn() {
  if (GameConstants::GameVehicleChange || GameConstants::GameNextRide) {
    return;
  }
  vehicleCamera->SetActive(true);
  drivingCanvas->SetActive(true);
  triggerd = true;
  MoveOntoSeat();
  if (cutsceneCamera) {
    cutsceneCamera->SetActive(false);
  }
  RideSession::Instance->ShowRidesPanelAfterDriverSit();
  gameObject().SetActive(false);
}

// Sets the animator to the seated pose but does not move him; the seat is only recorded here, and
// MoveOntoSeat does the placing.
void Driver::DriverSittingInVehicle() {
  driverCanvasControl->SetActive(false);
  driverCamera->SetActive(false);
  driverSitPosition = Player::Instance->driverSittingPositionAtStart;
  anim->SetLayerWeight(1, 1.0f);
  anim->SetFloat("Speed", 0.0f);
  anim->SetBool("SitStart", true);
  anim->SetBool("SitLeft", false);
  anim->SetBool("SitRight", false);
}

// Each call lowers him by another 0.15, so two calls would put him 0.3 down.
void Driver::DisableRootMotion() {
  anim->applyRootMotion = false;
  transform().Translate({0.0f, -kRootMotionDrop, 0.0f});
}

void Driver::MoveOntoSeat() {
  // Read from the bus each time: VehicleControlsOn may be called before the seat trigger was.
  driverSitPosition = Player::Instance->driverSittingPositionAtStart;
  assert(driverSitPosition && "Driver: set the bus's driverSittingPositionAtStart");
  transform().SetPositionAndRotation(driverSitPosition->position(), driverSitPosition->rotation());
}

}  // namespace busline
