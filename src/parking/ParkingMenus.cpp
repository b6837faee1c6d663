// The parking controller's pause, failure and success-panel buttons, leaving the scene through the
// loading panel, the skip-level video and the two boosts of the parking scene.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "audio/SoundBase.h"
#include "parking/ParkingManager.h"
#include "parking/VehicleController.h"
#include "platform/ads/AdKit.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleCamera.h"
#include "state/BusDraw.h"
#include "state/GameConstants.h"
#include "state/SceneTable.h"
#include "uikit/SceneRefs.h"
#include "world/SpeedHandler.h"

namespace busline {

namespace {

constexpr float kLoadedProgress = 0.9f;  // where a background load stands once it is built
constexpr float kBoostedDrag = 0.015f;
constexpr float kBoostOfferSeconds = 0.5f;  // the bus stands this long for a boost's video
constexpr int kDriverSeatLayer = 1;

}  // namespace

void ParkingManager::ClickSound() {
  SoundBase::PlayClick();
}

// Mirrors LevelPause, which pauses the listener only when music is on.
void ParkingManager::ResumeAudio() {
  if (music) {
    platform::AudioListener::SetPause(false);
  }
}

// Freezes play by setting the time scale to zero. Home, Restart and Next set it back to 1, and a
// new way out of the panel has to do the same.
void ParkingManager::LevelFailed() {
  SceneRefs::SetActive(LevelFailedPanel, true);
  platform::Time::SetTimeScale(0.0f);
}

void ParkingManager::LevelPause() {
  ClickSound();
  SceneRefs::SetActive(LevelPausePanel, true);
  if (music) {
    platform::AudioListener::SetPause(true);
  }
  platform::Time::SetTimeScale(0.0f);
  platform::AdKit::Get().ShowInterstitial(sceneName + "_Pause");
}

// Undoes LevelPause step by step: panel, listener and time scale.
void ParkingManager::Resume() {
  ClickSound();
  SceneRefs::SetActive(LevelPausePanel, false);
  ResumeAudio();
  platform::Time::SetTimeScale(1.0f);
}

void ParkingManager::ThirdPersonCamera() {
  if (vehicleCamera) {
    vehicleCamera->SetThirdPersonMode();
  }
}

// Starts the load as a routine and returns at once, so callers go on to restore sound and time
// while the scene is still loading.
void ParkingManager::Leave(const std::string& targetScene) {
  StartRoutine(LoadAsync(targetScene));
  platform::SceneManager::UnloadUnusedAssets();
}

void ParkingManager::Home() {
  GameConstants::GameVehicleChange = false;
  GameConstants::GameNextRide = false;
  ResumeAudio();
  ClickSound();
  platform::Time::SetTimeScale(1.0f);
  ThirdPersonCamera();
  Leave(SceneTable::Name(SceneKind::kMenu));
  SendGameEvent(GameStatus::Leave);
}

// Reloads the selected mode's scene, whose Start draws obstacles, bay and spawn point again, so
// the player does not necessarily get the same layout.
void ParkingManager::Restart() {
  Leave(sceneName);
  ResumeAudio();
  ClickSound();
  platform::Time::SetTimeScale(1.0f);
  SendGameEvent(GameStatus::Restart);
}

// The menu opens on its modes either way; until every mode is open a parked level leads there.
void ParkingManager::Next() {
  SceneRefs::SetActive(LevelCompletePanel, false);
  GameConstants::BackToModeSelection = true;
  if (GameConstants::AllModesUnlock) {
    StartRoutine(LoadAsync(SceneTable::Name(SceneKind::kParking)));
  } else {
    ThirdPersonCamera();
    StartRoutine(LoadAsync(SceneTable::Name(SceneKind::kMenu)));
  }
  platform::SceneManager::UnloadUnusedAssets();
  ResumeAudio();
  ClickSound();
  platform::Time::SetTimeScale(1.0f);
}

// Skipping is a restart: the layout is drawn again, and the skipped level is neither counted nor
// paid.
void ParkingManager::RewardedAdForSkipLevel(const std::string& placementName) {
  platform::AdKit::Get().ShowRewardedVideo(
      placementName,
      SceneRefs::WhileAlive<ParkingManager>(this, [](ParkingManager& m) { m.Restart(); }));
}

// Takes the name by value because the routine outlives the caller's string. It silences effects,
// starts the load and moves the bar each frame until the load is done.
platform::Routine ParkingManager::LoadAsync(std::string _sceneName) {
  if (SoundBase* effects = SoundBase::_instance.Get()) {
    effects->Stop();
  }
  bool adTaken = false;
  ClickSound();
  const std::shared_ptr<platform::AsyncOperation> load =
      platform::SceneManager::LoadSceneAsync(_sceneName);
  // Returns before the loading panel is shown, so a bad scene name leaves the current scene on
  // screen.
  if (!load) {
    spdlog::error("ParkingManager: there is no scene \"{}\" to load; play goes on here",
                  _sceneName);
    co_return;
  }
  SceneRefs::SetActive(loading, true);
  while (!load->isDone()) {
    const float fill = std::clamp(load->progress() / kLoadedProgress, 0.0f, 1.0f);
    SceneRefs::SetProgress(loadingBar, loadingPer, fill);
    // A progress of 0.45 gives a fill of exactly 0.5, so the ad waits for the first frame beyond
    // that. The local flag limits it to one decision per load, and a video watched for the double
    // reward is used up here in place of the interstitial.
    if (!adTaken && fill > 0.5f) {
      adTaken = true;
      if (rewardShown) {
        rewardShown = false;
      } else {
        platform::AdKit::Get().ShowInterstitial(sceneName + "_Loading_" + _sceneName);
      }
    }
    co_await platform::NextFrame();
  }
}

void ParkingManager::ControlsOff() {
  if (VehicleController* bus = VehicleController::Instance.Get()) {
    bus->ControlsOff();
  }
}

void ParkingManager::GetControlsBack() {
  if (VehicleController* bus = VehicleController::Instance.Get()) {
    bus->GetControlsBack();
  }
}

// The controls go before the video is asked for: a kit that pays the reward at once has then
// shown them again by the time it returns. A video closed early pays nothing, and the bus comes
// back after the offer's half second, as on the road, so that the player is never left in a
// stopped bus without controls.
void ParkingManager::CheckGadget(BoostType boostType) {
  SceneRefs::SetActive(drivingControls, false);
  StopRoutine(boostHandBack);
  boostHandBack = StartRoutine(HandBackAfterOffer());
  platform::AdKit::Get().ShowRewardedVideo(
      fmt::format("{}_Boost_{}", sceneName, BoostTypeName(boostType)),
      SceneRefs::WhileAlive<ParkingManager>(
          this, [boostType](ParkingManager& m) { m.BoostVehicle(boostType); }));
}

platform::Routine ParkingManager::HandBackAfterOffer() {
  co_await platform::WaitForSeconds(kBoostOfferSeconds);
  GetControlsBack();
  SceneRefs::SetActive(drivingControls, true);
}

// The two boosts of the yard hand the bus back themselves; the others do nothing here, and the
// offer's hand-back gives the bus back.
void ParkingManager::BoostVehicle(BoostType boostType) {
  platform::SceneManager::UnloadUnusedAssets();
  if (boostType == BoostType::VehicleSpeed) {
    StopRoutine(boostHandBack);
    BoostSpeed();
  } else if (boostType == BoostType::VehicleChange) {
    StopRoutine(boostHandBack);
    ReplaceVehicle();
  }
}

void ParkingManager::BoostSpeed() {
  FadeImage(true);
  vehicleController->canControl = true;
  // The boost adds to the current top speed, so two boosts give 40 km/h more. It belongs to this
  // bus's controller and does not carry over to a replacement.
  vehicleController->maxspeed += kSpeedBoost;
  SceneRefs::SetActive(drivingControls, true);
  vehicleRigidbody->drag = kBoostedDrag;
  SetDrivingVolumes(true);
}

// Another bus of the garage takes the place of the one in use, exactly where it stood.
void ParkingManager::ReplaceVehicle() {
  const int next =
      BusDraw::OtherThan(static_cast<int>(Vehicles.size()), GameConstants::selectedVehicle);
  if (next < 0) {
    spdlog::warn("ParkingManager: the scene has no other bus to change to");
    GetControlsBack();
    return;
  }
  FadeImage(true);
  platform::Transform& current = *Vehicles[static_cast<std::size_t>(VehicleIndex)];
  platform::Transform& replacement = *Vehicles[static_cast<std::size_t>(next)];
  replacement.SetPositionAndRotation(current.position(), current.rotation());
  current.gameObject().SetActive(false);
  replacement.gameObject().SetActive(true);
  if (driver) {
    driver->transform().SetParent(&replacement);
    if (auto* animator = driver->GetComponent<platform::Animator>()) {
      animator->SetLayerWeight(kDriverSeatLayer, 1.0f);
      animator->SetBool("SitStart", true);
    }
  }
  VehicleIndex = next;
  BindVehicle(next);
  SceneRefs::SetActive(drivingControls, true);
  FollowOnTheMap(next);
  if (speedHandler) {
    speedHandler->ChangeVehicle(VehicleIndex);
  }
  CameraSetting();
  vehicleController->StartEngine();
  GetControlsBack();
  ResumeAudio();
  platform::Time::SetTimeScale(1.0f);
}

}  // namespace busline
