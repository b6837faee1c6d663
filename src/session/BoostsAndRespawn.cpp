/*
 * Carries out the manager's boosts, respawn and crash penalty, working on the manager's own fields
 * and holding no state but the reference to it. A pickup enters through CheckGadget, which gives
 * the controls back after a short wait and leaves BoostVehicle to the video's reward callback.
 * Whatever has to wait runs as a routine started on the manager. Each path that takes the controls
 * away has its own step that returns them, so a new early exit needs one too.
 */
#include "session/BoostsAndRespawn.h"

#include <cstddef>
#include <string>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/ads/AdKit.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "rides/Player.h"
#include "session/Manager.h"
#include "session/Refueling.h"
#include "state/BusDraw.h"
#include "state/GameConstants.h"
#include "state/MoneyManager.h"
#include "state/Tuning.h"
#include "uikit/SceneRefs.h"
#include "world/SpeedHandler.h"

namespace busline {

namespace {

constexpr float kBoostOfferSeconds = 0.5f;
constexpr float kOfferDrag = 0.1f;
// The same figure stands in FuelAndClock.cpp; changing one alone would make the bus roll
// differently after a respawn than after the refill panel closes.
constexpr float kDrivingDrag = 0.015f;
constexpr float kRespawnDrag = 10.0f;
constexpr float kRespawnLockSeconds = 1.0f;
constexpr float kNoVideoSeconds = 1.0f;
constexpr float kSpeedBoostKmh = 20.0f;
constexpr int kDriverSeatLayer = 1;

}  // namespace

// The half-second hand-back is started before the video is requested, so the controls come back
// whether or not a reward follows. The callback copies the boost type and gets the manager as its
// argument, so it holds nothing of this call's stack.
void BoostsAndRespawn::CheckGadget(BoostType boostType) {
  SceneRefs::SetActive(manager.drivingControls, false);
  manager.refueling->PauseConsumeFuel();
  GetControlsOn();
  platform::AdKit::Get().ShowRewardedVideo(
      fmt::format("{}_Boost_{}", manager.sceneName, BoostTypeName(boostType)),
      SceneRefs::WhileAlive<Manager>(&manager,
                                     [boostType](Manager& m) { m.BoostVehicle(boostType); }));
}

void BoostsAndRespawn::GetControlsOn() {
  manager.StartRoutine(WaitForControls());
}

platform::Routine BoostsAndRespawn::WaitForControls() {
  co_await platform::WaitForSeconds(kBoostOfferSeconds);
  manager.SetDrag(kOfferDrag);
  manager.AllowControl(true);
  SceneRefs::SetActive(manager.drivingControls, true);
  manager.SetDrivingVolumes(true);
}

void BoostsAndRespawn::HandBackWithoutVideo() {
  manager.StartRoutine(GetControlsBackAfter(kNoVideoSeconds));
}

// Waits in real time, so a time scale of zero does not keep the controls locked.
platform::Routine BoostsAndRespawn::GetControlsBackAfter(float realSeconds) {
  co_await platform::WaitForSecondsRealtime(realSeconds);
  manager.GetControlsBack();
}

// Runs once the video has paid. A wash changes nothing on the bus here, while a full tank needs
// both calls: Refuel() restarts consumption and FuelRefill() does not.
void BoostsAndRespawn::BoostVehicle(BoostType boostType) {
  platform::SceneManager::UnloadUnusedAssets();
  switch (boostType) {
    case BoostType::VehicleChange:
      ReplaceVehicle();
      break;
    case BoostType::VehicleHealth:
      manager.refueling->Refuel();
      manager.FuelRefill();
      break;
    case BoostType::VehicleSpeed:
      BoostSpeed();
      break;
    case BoostType::VehicleWash:
      break;
  }
}

// Boosts add up on the bus in use and last until the scene is left.
void BoostsAndRespawn::BoostSpeed() {
  manager.AllowControl(true);
  // Added to the present value, so two boosts on one bus raise its limit by 40.
  manager.vehicleController->maxspeed += kSpeedBoostKmh;
  SceneRefs::SetActive(manager.drivingControls, true);
  manager.SetDrag(kDrivingDrag);
  manager.SetDrivingVolumes(true);
  manager.refueling->ResumeConsumeFuel();
}

// The tank belongs to the scene and carries over; a speed boost stays with the bus left behind.
void BoostsAndRespawn::ReplaceVehicle() {
  const std::vector<platform::Ref<platform::Transform>>& buses = manager.gameVehicle;
  const int next =
      BusDraw::OtherThan(static_cast<int>(buses.size()), GameConstants::selectedVehicle);
  // The negative test comes first, so a missing second bus is not cast to a huge index; the other
  // test catches an empty slot in the list.
  if (next < 0 || !buses[static_cast<std::size_t>(next)]) {
    spdlog::error("Manager: no other bus to change to; the bus in use drives on");
    manager.GetControlsBack();
    return;
  }
  manager.FadeImage(true);
  // The old bus is fetched before BindVehicle, and its pose is copied while both buses are at
  // hand, so the new one appears exactly where the old one stood.
  platform::GameObject& current = manager.vehicleController->gameObject();
  platform::GameObject& bus = buses[static_cast<std::size_t>(next)]->gameObject();
  bus.transform().SetPositionAndRotation(current.transform().position(),
                                         current.transform().rotation());
  current.SetActive(false);
  bus.SetActive(true);
  GameConstants::GameVehicleChange = true;
  SeatDriverIn(bus);
  manager.BindVehicle(next);
  SceneRefs::SetActive(manager.drivingControls, true);
  manager.RouteFromVehicle();
  if (manager.speedHandler) {
    manager.speedHandler->ChangeVehicle(next);
  }
  // Goes through vehicleController, so it has to follow BindVehicle to reach the new bus.
  manager.vehicleController->StartEngine();
  manager.GetControlsBack();
  manager.audio.ResumeAll();
  platform::Time::SetTimeScale(1.0f);
}

void BoostsAndRespawn::SeatDriverIn(platform::GameObject& bus) {
  const platform::Ref<platform::GameObject>& driver = manager.gameDriver;
  if (!driver) {
    return;
  }
  // Parented first and posed afterwards in world coordinates; without a player or a seat the
  // driver still moves along with the bus.
  driver->transform().SetParent(&bus.transform());
  if (const Player* player = Player::Instance.Get();
      player && player->driverSittingPositionAtStart) {
    const platform::Transform& seat = *player->driverSittingPositionAtStart;
    driver->transform().SetPositionAndRotation(seat.position(), seat.rotation());
  }
  if (manager.diverAnim) {
    manager.diverAnim->SetLayerWeight(kDriverSeatLayer, 1.0f);
    manager.diverAnim->SetBool("SitStart", true);
  }
}

void BoostsAndRespawn::Respawnvehicle() {
  manager.ClickSound();
  manager.FadeImage(true);
  if (manager.respawnButton) {
    // Locked until SetControlsOn ends, so that a second press cannot start an overlapping respawn.
    manager.respawnButton->interactable = false;
  }
  manager.AllowControl(false);
  // High drag holds the bus for the one-second lock. Without a respawn point it stays where it is,
  // and the rest of the sequence still runs.
  manager.SetDrag(kRespawnDrag);
  if (const platform::Ref<platform::Transform>& point = manager.respawnPosition) {
    manager.vehicleController->transform().SetPositionAndRotation(point->position(),
                                                                  point->rotation());
  }
  manager.StartRoutine(SetControlsOn());
  platform::AdKit::Get().ShowInterstitial(manager.sceneName + "_Respawn");
}

platform::Routine BoostsAndRespawn::SetControlsOn() {
  co_await platform::WaitForSecondsRealtime(kRespawnLockSeconds);
  manager.SetDrag(kDrivingDrag);
  manager.AllowControl(true);
  if (manager.respawnButton) {
    manager.respawnButton->interactable = true;
  }
}

void BoostsAndRespawn::UpdateRespawnPosition(platform::Transform* transform) {
  // Only the reference is kept; the pose is read when the bus is respawned.
  manager.respawnPosition = transform;
}

void BoostsAndRespawn::DisableChangeVehicleProps() {
  for (const auto& prop : manager.propsChangeVehicle) {
    SceneRefs::SetActive(prop, false);
  }
}

void BoostsAndRespawn::RemoveCrashCash() {
  // Off and on again, so that the notice starts over at every hit.
  SceneRefs::SetActive(manager.crashToast, false);
  // With no wallet nothing is charged, but the notice still shows.
  if (MoneyManager* wallet = Manager::Wallet()) {
    wallet->SubtractMoney(Tuning::kCrashPenalty);
  }
  manager.ShowCurrency();
  SceneRefs::SetActive(manager.crashToast, true);
}

}  // namespace busline
