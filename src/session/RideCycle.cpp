/*
 * Carries the session from one ride or task to the next: it offers work, closes it as done or
 * failed, and loads what follows. Career levels with a script go from point to point through
 * LevelManager, while other rides come from the ride board or PassengerManager. LevelSuccess asks
 * the script first and ends the level only when the script does not carry on. taskNo rises with
 * the first offer and with each completed task, and it decides how career play continues. Routines
 * run on the manager, which also holds the panels, payments and vehicle used here.
 */
#include "session/RideCycle.h"

#include <string>

#include <spdlog/spdlog.h>

#include "audio/GameAudios.h"
#include "audio/SoundBase.h"
#include "platform/ads/AdKit.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/text/Tr.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleCamera.h"
#include "rides/PassengerManager.h"
#include "rides/Player.h"
#include "rides/RideSelectionManager.h"
#include "session/CareerModeTimer.h"
#include "session/LevelManager.h"
#include "session/Manager.h"
#include "session/RewardedAdScenario.h"
#include "state/GameConstants.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneTable.h"
#include "state/StoredNumber.h"
#include "state/Tuning.h"
#include "uikit/SceneRefs.h"
#include "world/GpsHandler.h"

namespace busline {

namespace {

constexpr float kRidesPanelDelay = 1.0f;

// The level's script, where the level has one.
LevelManager* Script() {
  LevelManager* script = LevelManager::Instance.Get();
  // A LevelManager without a script counts as none, so callers need a single null check for both
  // cases.
  return script && script->Scripted() ? script : nullptr;
}

}  // namespace

void RideCycle::OfferFirstRide() {
  taskNo += 1;
  if (manager.InCareer()) {
    OfferLevelRide();
  } else {
    // The ride type follows the parity of the ride total: 6 rides give type 0, 7 give type 1.
    OfferRide(manager.payments.totalRides % 2);
  }
}

// Once the introductory rides are behind the player, the scene's ride board lets them pick one
// (the accepted card dispatches it); until then, and where a scene has no board, the dispatch
// places the ride at once.
void RideCycle::OfferRide(int rideType) {
  RideSelectionManager* board = RideSelectionManager::Instance.Get();
  const bool introduced =
      StoredNumber::Read(PlayerPrefsHandler::FirstFiveRidesCount, 0, Tuning::kIntroductoryRides) >=
      Tuning::kIntroductoryRides;
  // When the board opens, rideType is dropped, since the player's card decides. Career play goes
  // straight to the dispatch even if a board exists.
  if (board && introduced && !manager.InCareer()) {
    board->ShowBoard();
    return;
  }
  PassengerManager::Instance->SelectRide(rideType);
}

void RideCycle::OfferLevelRide() {
  LevelManager* script = Script();
  if (!script) {
    PassengerManager::Instance->SelectLevelRide();
    return;
  }
  script->StartGame();
  // The route gets its ends before its object is switched on, so it comes up already pointing at
  // the current script point.
  HeadForNextScriptPoint();
  if (manager.gpsHandler) {
    manager.gpsHandler->gameObject().SetActive(true);
  }
  SceneRefs::SetActive(manager.mapCamera, true);
  manager.TurnDrivingControlsOn();
}

void RideCycle::HideRideEndPanels() {
  SceneRefs::SetActive(manager.levelCompletePanel, false);
  SceneRefs::SetActive(manager.failedPanel, false);
}

void RideCycle::PrepareForNextRide() {
  SessionAudio::PlayMusic();
  HideRideEndPanels();
  manager.AllowControl(true);
}

void RideCycle::ShowRidesPanelAfterDriverSit() {
  manager.ReleaseConstraints();
  PrepareForNextRide();
  CheckForCareerMode();
}

void RideCycle::CheckForCareerMode() {
  // Early in a career, sitting down is itself a task: with taskNo at 1 or 2 it is paid and the
  // number moves on. From 3 the ride is offered after the usual delay.
  if (manager.InCareer() && taskNo <= 2) {
    TaskCompleted();
  } else {
    manager.StartRoutine(RidesPanelCoroutine());
  }
}

void RideCycle::ShowRidesOptionsPanel() {
  manager.ReleaseConstraints();
  if (SoundBase* effects = SoundBase::_instance.Get()) {
    effects->ClickActionSound();
  }
  PrepareForNextRide();
  manager.StartRoutine(RidesPanelCoroutine());
}

platform::Routine RideCycle::RidesPanelCoroutine() {
  co_await platform::WaitForSeconds(kRidesPanelDelay);
  // The route is reset after the delay, right before the new ride is placed.
  // ShowRidesOptionsPanelAtNext does the same without waiting.
  manager.RouteFromVehicle();
  OfferRide(0);
}

void RideCycle::ShowRidesOptionsPanelAtNext() {
  PrepareForNextRide();
  manager.RouteFromVehicle();
  OfferRide(0);
}

void RideCycle::HideCutSceneCameras() {
  if (Player::Instance) {
    SceneRefs::SetActive(Player::Instance->cutSceneCamEnter, false);
    SceneRefs::SetActive(Player::Instance->cutSceneCamExit, false);
  }
  // The driving camera comes back on after both cutscene cameras are off, and also when there is
  // no Player to switch them off for.
  if (manager.vehicleCamera) {
    manager.vehicleCamera->gameObject().SetActive(true);
  }
}

void RideCycle::TaskCompleted() {
  CareerModeTimer::timer = false;
  HideCutSceneCameras();
  manager.SetDrivingVolumes(false);
  manager.payments.PayTaskAndShowPanel();
  // Raised after the payment, so whatever reads taskNo while paying still sees the number of the
  // task just finished.
  taskNo += 1;
  StopRewardOffer();
}

void RideCycle::NextTask() {
  manager.ClickSound();
  SceneRefs::SetActive(manager.taskCompletePanel, false);
  manager.StartRoutine(manager.LoadingNextTask([this] {
    // TaskCompleted has already raised taskNo, so this tests the task about to start. At 1 the
    // level's ride is offered from the beginning; any other value continues the script at its
    // current point.
    if (taskNo == 1) {
      manager.RouteFromVehicle();
      OfferLevelRide();
    } else {
      HeadForNextScriptPoint();
      manager.GetControlsBack();
    }
    // TaskCompleted cleared the career timer, so the countdown has to be started again for the new
    // task.
    manager.fuelAndClock.StartCareerCountdown();
    SessionAudio::PlayMusic();
  }));
}

void RideCycle::StopRewardOffer() {
  if (RewardedAdScenario* offer = RewardedAdScenario::Instance.Get()) {
    offer->StopRewardedScenario();
  }
}

void RideCycle::PickupCompleteAd() {
  if (!manager.InCareer()) {
    platform::AdKit::Get().ShowInterstitial(manager.sceneName + "_OnRidePick");
  }
}

void RideCycle::LevelSuccess() {
  // True means the script has taken over, with a task completed or a story begun, so the level
  // must not be paid yet.
  if (LevelScriptGoesOn()) {
    return;
  }
  HideCutSceneCameras();
  manager.vehicleController->KillEngine();
  manager.SetDrivingVolumes(false);
  manager.payments.PayRideOrLevelAndShowPanel();
  manager.analytics.GameSuccessEventsCalling();
  StopRewardOffer();
}

void RideCycle::HeadForNextScriptPoint() {
  LevelManager* script = Script();
  if (!manager.InCareer() || !script || !script->PointsLeft()) {
    return;
  }
  // The route is aimed before the point is armed, so the guidance already leads there when the
  // point becomes active.
  SetGPSHandler();
  script->ArmCurrentPoint();
}

// A drop with points still ahead is a task done; the last one tells the story, whose end
// declares the level's success.
bool RideCycle::LevelScriptGoesOn() {
  LevelManager* script = Script();
  if (!manager.InCareer() || !script) {
    return false;
  }
  if (script->PointsLeft()) {
    TaskCompleted();
    return true;
  }
  return script->TellStory();
}

void RideCycle::NextRide() {
  manager.ClickSound();
  // Restored before the loading routine starts, so that any wait counted in game time can run out.
  platform::Time::SetTimeScale(1.0f);
  SceneRefs::SetActive(manager.levelCompletePanel, false);
  manager.SaveStateOfvehicle();
  manager.StartRoutine(manager.Loading([this] {
    // Free mode, or any mode once all are unlocked, reloads the same scene for another ride.
    // Otherwise the player returns to the menu with CareerDayNextRide set and the other two flags
    // cleared.
    if (!SceneTable::Is(manager.sceneName, SceneKind::kFreeMode) &&
        !GameConstants::AllModesUnlock) {
      GameConstants::CareerDayNextRide = true;
      GameConstants::GameVehicleChange = false;
      GameConstants::GameNextRide = false;
      manager.ResetStateOfvehicle();
      manager.ThirdPersonCamera();
      platform::SceneManager::LoadScene(SceneTable::Name(SceneKind::kMenu));
    } else {
      GameConstants::GameStartFromHome = true;
      platform::SceneManager::LoadScene(manager.sceneName);
    }
  }));
}

platform::Routine RideCycle::FailAfterNoRevive(float time) {
  // Kept in the coroutine's own frame, so it can still be tested after the wait, when this object
  // and its manager may be gone. No member may be touched between the wait and that test.
  const platform::Ref<Manager> self = &manager;
  CareerModeTimer::timer = false;
  co_await platform::WaitForSeconds(time);
  if (!self) {
    co_return;  // the scene went away while the revive panel was up
  }
  SceneRefs::SetActive(manager.reviveTimerPanel, false);
  FailWith("OutOfTime");
}

// The analytics keep the reason's code; the panel says it in words.
void RideCycle::FailWith(const std::string& reason) {
  // Stored before LevelFailed runs, so the code is in place when the failure events are sent. A
  // reason without a phrase of its own is shown as it is.
  failReason = reason;
  if (manager.failReasonText) {
    manager.failReasonText->text = reason == "OutOfFuel"   ? platform::Tr("Out of fuel")
                                   : reason == "OutOfTime" ? platform::Tr("Time ran out")
                                                           : reason;
  }
  LevelFailed();
}

void RideCycle::LevelFailed() {
  // The music stops before the fail jingle starts, so the two do not play over each other.
  manager.audio.StopMusicQuietly();
  SessionAudio::Jingle(&GameAudios::Fail);
  SceneRefs::SetActive(manager.failedPanel, true);
  manager.analytics.GameFailedEventsCalling();
  platform::AdKit::Get().ShowInterstitial(manager.sceneName + "_OnFailed");
}

void RideCycle::SetGPSHandler() {
  if (!manager.gpsHandler || !LevelManager::Instance) {
    spdlog::error("Manager: SetGPSHandler needs the GPS line and the level script");
    return;
  }
  // From refers to the vehicle's own transform, so the start of the line moves with the bus.
  // Target is the checkpoint at the time of the call, so this must run again whenever the script
  // moves on.
  manager.gpsHandler->From = &manager.vehicleController->transform();
  manager.gpsHandler->Target = LevelManager::Instance->CheckPoint();
}

}  // namespace busline
