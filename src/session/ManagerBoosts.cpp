// The session manager's boosts and respawn: the video offer of a boost pickup, the vehicle
// change, the full tank and the faster bus, and putting the bus back at its respawn point.
#include <cstddef>
#include <string>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/ads/AdKit.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "rides/Player.h"
#include "session/Manager.h"
#include "session/Refueling.h"
#include "state/BusDraw.h"
#include "state/GameConstants.h"
#include "uikit/SceneRefs.h"
#include "world/SpeedHandler.h"

namespace busline {

namespace {

// Applies a boost on top of a drive that carries on regardless of it. CheckGadget hides the
// controls, pauses the fuel and starts two things side by side: a short wait that hands the
// controls back, and a rewarded video whose callback leads to BoostVehicle. The wait does not
// depend on the video's result, so each boost has to set up the driving state it needs by itself.
// A respawn works in a similar way, locking the bus with drag and leaving a routine to release it.
constexpr float kBoostOfferSeconds = 0.5f;
constexpr float kOfferDrag = 0.1f;
constexpr float kDrivingDrag = 0.015f;
constexpr float kRespawnDrag = 10.0f;
constexpr float kRespawnLockSeconds = 1.0f;
constexpr float kNoVideoSeconds = 1.0f;
constexpr float kSpeedBoostKmh = 20.0f;
constexpr int kDriverSeatLayer = 1;

}  // namespace

void Manager::CheckGadget(BoostType boostType) {
  SceneRefs::SetActive(drivingControls, false);
  refueling->PauseConsumeFuel();
  GetControlsOn();
  platform::AdKit::Get().ShowRewardedVideo(
      fmt::format("{}_Boost_{}", sceneName, BoostTypeName(boostType)),
      SceneRefs::WhileAlive<Manager>(this, [boostType](Manager& m) { m.BoostVehicle(boostType); }));
}

void Manager::GetControlsOn() {
  StartRoutine(WaitForControls());
}

platform::Routine Manager::WaitForControls() {
  // This wait follows the game's time scale, unlike the realtime waits in GetControlsBackAfter and
  // SetControlsOn, so it makes no progress while the scale is 0.
  co_await platform::WaitForSeconds(kBoostOfferSeconds);
  SetDrag(kOfferDrag);
  AllowControl(true);
  SceneRefs::SetActive(drivingControls, true);
  SetDrivingVolumes(true);
}

void Manager::HandBackWithoutVideo() {
  StartRoutine(GetControlsBackAfter(kNoVideoSeconds));
}

platform::Routine Manager::GetControlsBackAfter(float realSeconds) {
  // Real time lets the wait end even when the time scale is 0, as OutOfFuel leaves it.
  co_await platform::WaitForSecondsRealtime(realSeconds);
  GetControlsBack();
}

void Manager::BoostVehicle(BoostType boostType) {
  platform::SceneManager::UnloadUnusedAssets();
  switch (boostType) {
    case BoostType::VehicleChange:
      ReplaceVehicle();
      break;
    case BoostType::VehicleHealth:
      // Refuel also restarts the consumption that CheckGadget paused. FuelRefill then closes the
      // refill panel, sets the time scale back to 1, frees the controls and starts the career
      // countdown.
      refueling->Refuel();
      FuelRefill();
      break;
    case BoostType::VehicleSpeed:
      BoostSpeed();
      break;
    case BoostType::VehicleWash:
      break;
  }
}

// Boosts add up on the bus in use and last until the scene is left.
void Manager::BoostSpeed() {
  AllowControl(true);
  vehicleController->maxspeed += kSpeedBoostKmh;
  SceneRefs::SetActive(drivingControls, true);
  SetDrag(kDrivingDrag);
  SetDrivingVolumes(true);
  refueling->ResumeConsumeFuel();
}

// The tank belongs to the scene and carries over; a speed boost stays with the bus left behind.
void Manager::ReplaceVehicle() {
  const int next =
      BusDraw::OtherThan(static_cast<int>(gameVehicle.size()), GameConstants::selectedVehicle);
  // The sign is tested first because the cast would turn -1 into a huge index. An empty slot in
  // the list counts as no bus, and either way the current bus gets its controls back.
  if (next < 0 || !gameVehicle[static_cast<std::size_t>(next)]) {
    spdlog::error("Manager: no other bus to change to; the bus in use drives on");
    GetControlsBack();
    return;
  }
  FadeImage(true);
  // Both references are taken before BindVehicle, while vehicleController still stands for the old
  // bus. The new bus gets its pose before it is switched on, so it never appears at its old place.
  platform::GameObject& current = vehicleController->gameObject();
  platform::GameObject& bus = gameVehicle[static_cast<std::size_t>(next)]->gameObject();
  bus.transform().SetPositionAndRotation(current.transform().position(),
                                         current.transform().rotation());
  current.SetActive(false);
  bus.SetActive(true);
  GameConstants::GameVehicleChange = true;
  SeatDriverIn(bus);
  // BindVehicle takes no argument, so the new index has to be in place before it runs; the engine
  // start below is meant for the new bus.
  vehicleNo = next;
  BindVehicle();
  SceneRefs::SetActive(drivingControls, true);
  RouteFromVehicle();
  if (speedHandler) {
    speedHandler->ChangeVehicle(vehicleNo);
  }
  vehicleController->StartEngine();
  GetControlsBack();
  ResumeAllAudio();
  platform::Time::SetTimeScale(1.0f);
}

void Manager::SeatDriverIn(platform::GameObject& bus) {
  if (!gameDriver) {
    return;
  }
  gameDriver->transform().SetParent(&bus.transform());
  // Without a player or a seat the driver is still parented to the bus and moves with it, but
  // keeps the pose it had.
  if (const Player* player = Player::Instance.Get();
      player && player->driverSittingPositionAtStart) {
    const platform::Transform& seat = *player->driverSittingPositionAtStart;
    gameDriver->transform().SetPositionAndRotation(seat.position(), seat.rotation());
  }
  if (diverAnim) {
    diverAnim->SetLayerWeight(kDriverSeatLayer, 1.0f);
    diverAnim->SetBool("SitStart", true);
  }
}

void Manager::Respawnvehicle() {
  ClickSound();
  FadeImage(true);
  // The button stays off until SetControlsOn, so a second press cannot start another respawn
  // during the lock.
  if (respawnButton) {
    respawnButton->interactable = false;
  }
  AllowControl(false);
  SetDrag(kRespawnDrag);
  // With no respawn point the bus stays where it is, but the drag, the lock and their release run
  // all the same.
  if (respawnPosition) {
    vehicleController->transform().SetPositionAndRotation(respawnPosition->position(),
                                                          respawnPosition->rotation());
  }
  StartRoutine(SetControlsOn());
  platform::AdKit::Get().ShowInterstitial(sceneName + "_Respawn");
}

platform::Routine Manager::SetControlsOn() {
  co_await platform::WaitForSecondsRealtime(kRespawnLockSeconds);
  SetDrag(kDrivingDrag);
  AllowControl(true);
  if (respawnButton) {
    respawnButton->interactable = true;
  }
}

}  // namespace busline
