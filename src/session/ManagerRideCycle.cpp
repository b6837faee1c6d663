// The session manager's ride cycle: offering rides, career tasks, the payments with their typed
// counters, level unlocking and ride counting, the reward videos and failing a level.
#include <functional>
#include <string>

#include <spdlog/spdlog.h>

#include "audio/GameAudios.h"
#include "audio/MusicBase.h"
#include "audio/SoundBase.h"
#include "platform/ads/AdKit.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/Number.h"
#include "platform/text/Tr.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleCamera.h"
#include "rides/PassengerManager.h"
#include "rides/Player.h"
#include "session/CareerModeTimer.h"
#include "session/LevelManager.h"
#include "session/Manager.h"
#include "session/RewardedAdScenario.h"
#include "state/GameConstants.h"
#include "state/MoneyManager.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneTable.h"
#include "state/StoredNumber.h"
#include "state/Tuning.h"
#include "uikit/SceneRefs.h"
#include "world/GpsHandler.h"

namespace busline {

using platform::PlayerPrefs;

namespace {

constexpr float kPanelDelay = 2.15f;
constexpr float kRidesPanelDelay = 1.0f;
constexpr float kJingleVolume = 0.25f;
constexpr float kCounterDelay = 2.0f;
constexpr int kLastUnlockingLevel = 49;

// The clip is named by a pointer to member, so callers need not touch GameAudios::Instance. It is
// looked up here after both instances are known to exist; if either is missing, no jingle plays.
void PlayJingle(const platform::AudioClipPtr GameAudios::*clip) {
  SoundBase* effects = SoundBase::_instance.Get();
  if (effects && GameAudios::Instance) {
    effects->PlayOne(GameAudios::Instance.Get()->*clip, kJingleVolume);
  }
}

}  // namespace

// May return null, after logging it, so callers must test the result. Pay does not come through
// here: it writes the stored balance directly and works without a wallet.
MoneyManager* Manager::Wallet() {
  MoneyManager* wallet = MoneyManager::Instance.Get();
  if (!wallet) {
    spdlog::error("Manager: no wallet in this run (the boot scene makes it); coins unchanged");
  }
  return wallet;
}

void Manager::SetRideFare(int rideFare) {
  rideReward = rideFare;
}

void Manager::HideRideEndPanels() {
  SceneRefs::SetActive(levelCompletePanel, false);
  SceneRefs::SetActive(failedPanel, false);
}

void Manager::ShowRidesPanelAfterDriverSit() {
  ReleaseConstraints();
  PlayMusic();
  HideRideEndPanels();
  AllowControl(true);
  CheckForCareerMode();
}

// On a career level the walk-in is task 0; the open world goes straight to a ride.
void Manager::CheckForCareerMode() {
  // Tasks 0, 1 and 2 are paid as tasks when the driver sits down; from 3 on a career level takes
  // the same path as the open world.
  if (InCareer() && taskNo <= 2) {
    TaskCompleted();
  } else {
    StartRoutine(RidesPanelCoroutine());
  }
}

void Manager::ShowRidesOptionsPanel() {
  ReleaseConstraints();
  if (SoundBase* effects = SoundBase::_instance.Get()) {
    effects->ClickActionSound();
  }
  PlayMusic();
  HideRideEndPanels();
  AllowControl(true);
  StartRoutine(RidesPanelCoroutine());
}

platform::Routine Manager::RidesPanelCoroutine() {
  co_await platform::WaitForSeconds(kRidesPanelDelay);
  // The route is set from the bus before the offer, as in ShowRidesOptionsPanelAtNext, which does
  // the same without the one-second wait.
  RouteFromVehicle();
  OfferRide(0);
}

void Manager::ShowRidesOptionsPanelAtNext() {
  PlayMusic();
  HideRideEndPanels();
  AllowControl(true);
  RouteFromVehicle();
  OfferRide(0);
}

void Manager::HideCutSceneCameras() {
  if (Player::Instance) {
    SceneRefs::SetActive(Player::Instance->cutSceneCamEnter, false);
    SceneRefs::SetActive(Player::Instance->cutSceneCamExit, false);
  }
  if (vehicleCamera) {
    vehicleCamera->gameObject().SetActive(true);
  }
}

void Manager::TaskCompleted() {
  CareerModeTimer::timer = false;
  HideCutSceneCameras();
  SetDrivingVolumes(false);
  // PayTask is an argument, so the money is stored before the routine exists. The routine reads
  // taskNo only after its delay and sees the raised number: the first task of level 0 in "City"
  // gives the placement "City_1_1_TaskComplete".
  StartRoutine(ShowTaskCompletePanel(PayTask()));
  taskNo += 1;
  StopRewardOffer();
}

// Paid the moment the task is done, so that a crash before its panel opens loses nothing.
Manager::Paid Manager::PayTask() {
  auto transaction = PlayerPrefs::BeginTransaction();
  const Paid paid = Pay();
  transaction.Commit();
  return paid;
}

platform::Routine Manager::ShowTaskCompletePanel(Paid paid) {
  co_await platform::WaitForSeconds(kPanelDelay);
  StopMusicQuietly();
  SceneRefs::SetText(taskDoubleRewardText,
                     platform::Number::Whole(MoneyManager::SaturatedSum(rideReward, rideReward)));
  SceneRefs::SetActive(taskCompletePanel, true);
  PlayJingle(&GameAudios::Complete);
  CountUp(paid, taskRewardText, taskBonusRewardText);
  ShowCurrency();
  // DoubleReward raises this flag, and the next task panel to open spends it by showing no
  // interstitial.
  if (rewardedShown) {
    rewardedShown = false;
  } else if (!SceneTable::Is(sceneName, SceneKind::kFreeMode)) {
    platform::AdKit::Get().ShowInterstitial(sceneName + "_" + std::to_string(levelNo + 1) + "_" +
                                            std::to_string(taskNo) + "_TaskComplete");
  }
}

void Manager::NextTask() {
  ClickSound();
  SceneRefs::SetActive(taskCompletePanel, false);
  StartRoutine(LoadingNextTask([this] {
    // TaskCompleted has already raised taskNo, so 1 means that the walk-in, task 0, has just ended
    // and the level's ride is still to be offered. Later tasks head for the next script point. The
    // test runs when the preparing bar calls back, not at the click.
    if (taskNo == 1) {
      RouteFromVehicle();
      OfferLevelRide();
    } else {
      HeadForNextScriptPoint();
      GetControlsBack();
    }
    StartCareerCountdown();
    PlayMusic();
  }));
}

void Manager::StopRewardOffer() {
  if (RewardedAdScenario* offer = RewardedAdScenario::Instance.Get()) {
    offer->StopRewardedScenario();
  }
}

void Manager::PickupCompleteAd() {
  if (!InCareer()) {
    platform::AdKit::Get().ShowInterstitial(sceneName + "_OnRidePick");
  }
}

void Manager::LevelSuccess() {
  // On a scripted level, a drop with points still ahead has already been paid as a task in this
  // call. Returning here keeps the level's pay and the unlocking for the last drop.
  if (LevelScriptGoesOn()) {
    return;
  }
  HideCutSceneCameras();
  vehicleController->KillEngine();
  SetDrivingVolumes(false);
  StartRoutine(ShowSuccessPanel(PayRideOrLevel()));
  GameSuccessEventsCalling();
  StopRewardOffer();
}

// The pay and the counters of the ride or level are kept together, the moment the passengers
// arrive: a crash can neither count a ride it did not pay nor pay one it did not count.
Manager::Paid Manager::PayRideOrLevel() {
  auto transaction = PlayerPrefs::BeginTransaction();
  const Paid paid = Pay();
  LevelIncrement();
  transaction.Commit();
  return paid;
}

platform::Routine Manager::ShowSuccessPanel(Paid paid) {
  co_await platform::WaitForSeconds(kPanelDelay);
  StopMusicQuietly();
  SceneRefs::SetText(doubleRewardText,
                     platform::Number::Whole(MoneyManager::SaturatedSum(rideReward, rideReward)));
  SceneRefs::SetActive(levelCompletePanel, true);
  PlayJingle(&GameAudios::Complete);
  CountUp(paid, levelRewardText, bonusRewardText);
  ShowCurrency();
  if (!SceneTable::Is(sceneName, SceneKind::kFreeMode)) {
    platform::AdKit::Get().ShowInterstitial(sceneName + "_OnComplete");
  }
}

// The fare, then a bonus that grows by 25 with every payment of this scene load.
Manager::Paid Manager::Pay() {
  // With 1000 stored, a fare of 200 and bonusReward at 25, the bonus rises to 50 and 1250 is
  // stored. Each sum saturates, so a very large balance cannot wrap round to a negative one.
  const int balance = MoneyManager::SaturatedSum(MoneyManager::Balance(), rideReward);
  bonusReward = MoneyManager::SaturatedSum(bonusReward, Tuning::kBonusStep);
  PlayerPrefs::SetInt(PlayerPrefsHandler::money, MoneyManager::SaturatedSum(balance, bonusReward));
  // A copy of the amounts, so that the panel shows what was paid even if rideReward or bonusReward
  // changes during its delay.
  return {rideReward, bonusReward};
}

void Manager::CountUp(Paid paid, platform::Ref<platform::Text> fareText,
                      platform::Ref<platform::Text> bonusText) {
  StartRoutine(TypeCounter(fareText, paid.fare, 5, 0.00001f));
  StartRoutine(TypeCounter(bonusText, paid.bonus, 1, 0.001f));
}

// Counts up in steps, one step a frame; a target between steps shows the next step for a frame.
// The figure reads 0 while the panel settles, so that the panel never shows an empty row.
platform::Routine Manager::TypeCounter(platform::Ref<platform::Text> text, int target, int step,
                                       float pause) {
  SceneRefs::SetText(text, platform::Number::Whole(0));
  co_await platform::WaitForSeconds(kCounterDelay);
  // A target of 12 in steps of 5 shows 5, 10 and 15, then settles on 12 below. The counter is a
  // long long because shown + step could pass the int range near a saturated fare. A target of 0
  // skips the loop.
  for (long long shown = 0; shown < target; shown += step) {
    SceneRefs::SetText(text, platform::Number::Whole(shown + step));
    co_await platform::WaitForSeconds(pause);
  }
  SceneRefs::SetText(text, platform::Number::Whole(target));
}

void Manager::LevelIncrement() {
  if (InCareer()) {
    CareerLevelIncrement();
  } else {
    RideIncrement();
  }
}

// Completing the newest unlocked level unlocks the next; a replayed older level moves the
// session on to the level after it without storing anything.
void Manager::CareerLevelIncrement() {
  // Level 49 still unlocks level 50; beyond that, completing a level changes neither the stored
  // progress nor the session's level.
  if (levelNo > kLastUnlockingLevel) {
    return;
  }
  const int unlocked =
      StoredNumber::Read(PlayerPrefsHandler::CM_Levels, 0, Tuning::kLastCareerLevel);
  // With 7 stored, completing level 7 stores and selects 8 but leaves levelNo at 7. Replaying
  // level 3 sets levelNo and the selection to 4, and 7 stays stored.
  if (unlocked == levelNo) {
    PlayerPrefs::SetInt(PlayerPrefsHandler::CM_Levels, unlocked + 1);
    GameConstants::SelectedLevel = unlocked + 1;
    AskForReviewFrom(unlocked + 1);
  } else {
    levelNo += 1;
    GameConstants::SelectedLevel = levelNo;
  }
}

void Manager::RideIncrement() {
  const int introductory =
      StoredNumber::Read(PlayerPrefsHandler::FirstFiveRidesCount, 0, Tuning::kIntroductoryRides);
  // This count stops at kIntroductoryRides, the value at which OfferRide starts to show the ride
  // board. CompletedRides below goes on counting.
  if (introductory < Tuning::kIntroductoryRides) {
    PlayerPrefs::SetInt(PlayerPrefsHandler::FirstFiveRidesCount, introductory + 1);
    AskForReviewFrom(introductory + 1);
  }
  totalRides = StoredNumber::Next(PlayerPrefsHandler::CompletedRides);
  PlayerPrefs::SetInt(PlayerPrefsHandler::CompletedRides, totalRides);
  SceneRefs::SetText(totalNumberOfRides, platform::Number::Whole(totalRides));
}

void Manager::AskForReviewFrom(int count) {
  // The first ride or unlocked level passes 1 and asks nothing; requests start at 2. For rides
  // they end with the introductory count, as RideIncrement stops calling.
  if (count >= 2) {
    platform::AdKit::Get().RequestReview();
  }
}

void Manager::NextRide() {
  ClickSound();
  platform::Time::SetTimeScale(1.0f);
  SceneRefs::SetActive(levelCompletePanel, false);
  // Saved before the loading starts, since the callback below loads a scene and the bus goes with
  // the old one.
  SaveStateOfvehicle();
  StartRoutine(Loading([this] {
    // Outside free mode, and until all modes are unlocked, the next ride leads through the menu;
    // otherwise the same scene is loaded again. The GameConstants flags are static and outlive the
    // scene, so they must be set before LoadScene.
    if (!SceneTable::Is(sceneName, SceneKind::kFreeMode) && !GameConstants::AllModesUnlock) {
      GameConstants::CareerDayNextRide = true;
      GameConstants::GameVehicleChange = false;
      GameConstants::GameNextRide = false;
      ResetStateOfvehicle();
      ThirdPersonCamera();
      platform::SceneManager::LoadScene(SceneTable::Name(SceneKind::kMenu));
    } else {
      GameConstants::GameStartFromHome = true;
      platform::SceneManager::LoadScene(sceneName);
    }
  }));
}

void Manager::DoubleReward() {
  rewardedShown = true;
  const int doubled = MoneyManager::SaturatedSum(rideReward, rideReward);
  if (MoneyManager* wallet = Wallet()) {
    wallet->AddMoney(doubled);
  }
  SceneRefs::SetText(levelRewardText, platform::Number::Whole(doubled));
  SceneRefs::SetText(taskRewardText, platform::Number::Whole(doubled));
}

void Manager::AddCashReward(int rewardAmount) {
  platform::SceneManager::UnloadUnusedAssets();
  if (MoneyManager* wallet = Wallet()) {
    wallet->AddMoney(rewardAmount);
  }
  // Closes the panel that RefuelOnCoins opens when the balance is too low. The video only adds
  // coins; the tank is not filled until the player buys the refill again.
  SceneRefs::SetActive(watchVideoPanel, false);
  ShowCurrency();
}

void Manager::RewardedAdForCoins(const std::string& placementName) {
  platform::AdKit::Get().ShowRewardedVideo(
      placementName, SceneRefs::WhileAlive<Manager>(
                         this, [](Manager& m) { m.AddCashReward(Tuning::kCoinsForVideo); }));
}

void Manager::RewardedAdForDoubleCoins(const std::string& placementName) {
  platform::AdKit::Get().ShowRewardedVideo(
      placementName, SceneRefs::WhileAlive<Manager>(this, [](Manager& m) { m.DoubleReward(); }));
}

void Manager::RewardedAdForSkipLevel(const std::string& placementName) {
  platform::AdKit::Get().ShowRewardedVideo(
      placementName, SceneRefs::WhileAlive<Manager>(this, [](Manager& m) { m.RestartGame(); }));
}

platform::Routine Manager::failedAfterNoReviveTimer(float time) {
  // Kept in the coroutine's own frame, so it can still be tested after the wait. The raw this
  // pointer would not tell that the manager is gone, and every member access below depends on that
  // test.
  const platform::Ref<Manager> self = this;
  CareerModeTimer::timer = false;
  co_await platform::WaitForSeconds(time);
  if (!self) {
    co_return;  // the scene went away while the revive panel was up
  }
  SceneRefs::SetActive(reviveTimerPanel, false);
  FailWith("OutOfTime");
}

// The analytics keep the reason's code; the panel says it in words.
void Manager::FailWith(const std::string& reason) {
  failReason = reason;
  if (failReasonText) {
    // Any other reason has no wording of its own and is shown as given, untranslated.
    failReasonText->text = reason == "OutOfFuel"   ? platform::Tr("Out of fuel")
                           : reason == "OutOfTime" ? platform::Tr("Time ran out")
                                                   : reason;
  }
  LevelFailed();
}

// Pay from tasks finished earlier in the level is not taken back, because PayTask has already
// stored it.
void Manager::LevelFailed() {
  StopMusicQuietly();
  PlayJingle(&GameAudios::Fail);
  SceneRefs::SetActive(failedPanel, true);
  GameFailedEventsCalling();
  platform::AdKit::Get().ShowInterstitial(sceneName + "_OnFailed");
}

void Manager::SetGPSHandler() {
  if (!gpsHandler || !LevelManager::Instance) {
    spdlog::error("Manager: SetGPSHandler needs the GPS line and the level script");
    return;
  }
  // This points at the bus in use now, so it has to be set again after a change of bus.
  // HeadForNextScriptPoint calls this method before arming the point, so the line already leads to
  // the current target.
  gpsHandler->From = &vehicleController->transform();
  gpsHandler->Target = LevelManager::Instance->CheckPoint();
}

}  // namespace busline
