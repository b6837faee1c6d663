#include "rides/Player.h"

#include <algorithm>
#include <cassert>

#include <spdlog/spdlog.h>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "rides/Pedestrian.h"
#include "rides/RideSession.h"
#include "state/GameConstants.h"

namespace busline {

void Player::OnEnable() {
  // Set on every activation, so that after a vehicle change it is the bus now in use.
  Instance = this;
}

void Player::Start() {
  rigidBody = gameObject().GetComponent<platform::Rigidbody>();
  vehicleController = gameObject().GetComponent<platform::CarController>();
  assert(rigidBody && vehicleController &&
         "Player: put the Player on the bus root, beside its Rigidbody and CarController");
  sceneName = GameConstants::SelectedMode;
}

void Player::OnDisable() {
  // A bus switched off inside a bay hears no exit; switched on again it starts outside all.
  touchedVolumes.clear();
  fuelTrigger = false;
}

void Player::OnTriggerEnter(platform::Collider& other) {
  // Each collider of the bus reports the volume it enters; only the first of them counts.
  if (!NoteEntry(other)) {
    return;
  }
  if (other.gameObject().CompareTag("CheckPoint")) {
    EnterPassengerPoint(other.transform());
  } else if (other.gameObject().CompareTag("Fuel") && !fuelTrigger) {
    EnterFuelBay(other.transform());
  }
}

void Player::OnTriggerExit(platform::Collider& other) {
  if (NoteExit(other) && other.gameObject().CompareTag("Fuel")) {
    fuelTrigger = false;
  }
}

void Player::OnCollisionEnter(const platform::Collision& collision) {
  if (!collision.gameObject().CompareTag("AIPeople")) {
    return;
  }
  auto* pedestrian = collision.gameObject().GetComponent<Pedestrian>();
  if (!pedestrian || !RunsInto(collision, pedestrian->WalkingVelocity())) {
    return;
  }
  if (RideSession::Instance) {
    RideSession::Instance->ScreamSound();
  }
  // Where it happened, as the bus saw it, for whoever wonders why a walker was run over.
  const glm::vec3 local = transform().InverseTransformPoint(collision.transform().position());
  spdlog::info(
      "the bus knocked down {} at ({:.1f}, {:.1f}), {:.1f} m right and {:.1f} m ahead "
      "of its middle, at {:.1f} m/s",
      collision.gameObject().name, collision.transform().position().x,
      collision.transform().position().z, local.x, local.z,
      glm::length(collision.relativeVelocity));
  pedestrian->KnockDown(transform().forward());
}

// Only a bus that moves towards the walker runs him over: one who walks into the side of a
// standing bus, or brushes past it, has not been. The bus's own speed is that as they met, before
// the step's contact stopped it: the walker's less the relative one.
bool Player::RunsInto(const platform::Collision& collision, glm::vec3 walking) const {
  const glm::vec3 busVelocity = walking - collision.relativeVelocity;
  glm::vec3 towards = collision.transform().position() - transform().position();
  towards.y = 0.0f;
  if (glm::dot(towards, towards) < 1e-6f) {
    return true;
  }
  return glm::dot(busVelocity, glm::normalize(towards)) >= kKnockDownSpeed;
}

bool Player::NoteEntry(platform::Collider& volume) {
  std::erase_if(touchedVolumes, [](const TouchedVolume& touched) { return !touched.volume; });
  auto touched = std::find_if(touchedVolumes.begin(), touchedVolumes.end(),
                              [&](const TouchedVolume& t) { return t.volume == &volume; });
  if (touched != touchedVolumes.end()) {
    ++touched->colliders;
    return false;
  }
  touchedVolumes.push_back({&volume, 1});
  return true;
}

bool Player::NoteExit(platform::Collider& volume) {
  auto touched = std::find_if(touchedVolumes.begin(), touchedVolumes.end(),
                              [&](const TouchedVolume& t) { return t.volume == &volume; });
  if (touched == touchedVolumes.end() || --touched->colliders > 0) {
    return false;
  }
  touchedVolumes.erase(touched);
  return true;
}

void Player::EnterPassengerPoint(platform::Transform& point) {
  RideSession& session = *RideSession::Instance;
  session.FadeImageLong(true);
  StopInBay(point);
  // The bus stands on the point now, which is where a later respawn returns it.
  session.UpdateRespawnPosition(&point);
  session.DisableChangeVehicleProps();
  PauseTheRun();
}

void Player::EnterFuelBay(platform::Transform& bay) {
  fuelTrigger = true;
  StopInBay(bay);
  RideSession::Instance->ShowFuelRefillPanel();
  PauseTheRun();
}

void Player::StopInBay(platform::Transform& bay) {
  rigidBody->SetVelocity(glm::vec3(0.0f));
  rigidBody->SetAngularVelocity(glm::vec3(0.0f));
  rigidBody->drag = kBayDrag;
  transform().SetPositionAndRotation(bay.position(), bay.rotation());
  vehicleController->canControl = false;
  vehicleController->maxEngineVolume = 0.0f;
  vehicleController->minEngineVolume = 0.0f;
}

void Player::PauseTheRun() {
  RideSession::Instance->StopFuelAndClock();
}

void Player::GetControlsBack() {
  if (InCareer()) {
    vehicleController->canControl = true;
    RideSession::Instance->TaskCompleted();
    return;
  }
  cutSceneCamEnter->SetActive(false);
  cutSceneCamExit->SetActive(false);
  vehicleCam->SetActive(true);
  rigidBody->drag = kDrivingDrag;
  vehicleController->canControl = true;
  drivingControls->SetActive(true);
  vehicleController->maxEngineVolume = kDrivingMaxEngineVolume;
  vehicleController->minEngineVolume = kDrivingIdleEngineVolume;
  RideSession::Instance->StartConsumeFuel();
}

}  // namespace busline
