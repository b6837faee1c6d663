#include "session/RidePayments.h"

#include <string>

#include "audio/GameAudios.h"
#include "platform/ads/AdKit.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/Number.h"
#include "session/Manager.h"
#include "state/GameConstants.h"
#include "state/MoneyManager.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneTable.h"
#include "state/StoredNumber.h"
#include "uikit/SceneRefs.h"

namespace busline {

using platform::PlayerPrefs;

namespace {

constexpr float kPanelDelay = 2.15f;
constexpr float kCounterDelay = 2.0f;
constexpr int kLastUnlockingLevel = 49;

}  // namespace

void RidePayments::Begin(int selectedLevel) {
  levelNo = selectedLevel;
}

void RidePayments::ShowRideCount() {
  totalRides = StoredNumber::Count(PlayerPrefsHandler::CompletedRides);
  SceneRefs::SetText(manager.totalNumberOfRides, platform::Number::Whole(totalRides));
}

void RidePayments::PayTaskAndShowPanel() {
  manager.StartRoutine(ShowTaskCompletePanel(PayTask()));
}

void RidePayments::PayRideOrLevelAndShowPanel() {
  manager.StartRoutine(ShowSuccessPanel(PayRideOrLevel()));
}

// Paid the moment the task is done, so that a crash before its panel opens loses nothing.
RidePayments::Paid RidePayments::PayTask() {
  auto transaction = PlayerPrefs::BeginTransaction();
  const Paid paid = Pay();
  transaction.Commit();
  return paid;
}

// The pay and the counters of the ride or level are kept together, the moment the passengers
// arrive: a crash can neither count a ride it did not pay nor pay one it did not count.
RidePayments::Paid RidePayments::PayRideOrLevel() {
  auto transaction = PlayerPrefs::BeginTransaction();
  const Paid paid = Pay();
  LevelIncrement();
  transaction.Commit();
  return paid;
}

// The fare, then a bonus that grows by 25 with every payment of this scene load.
RidePayments::Paid RidePayments::Pay() {
  const int balance = MoneyManager::SaturatedSum(MoneyManager::Balance(), rideReward);
  bonusReward = MoneyManager::SaturatedSum(bonusReward, Tuning::kBonusStep);
  PlayerPrefs::SetInt(PlayerPrefsHandler::money, MoneyManager::SaturatedSum(balance, bonusReward));
  return {rideReward, bonusReward};
}

// The interstitial's name counts the tasks done, the one just paid included.
platform::Routine RidePayments::ShowTaskCompletePanel(Paid paid) {
  co_await platform::WaitForSeconds(kPanelDelay);
  manager.audio.StopMusicQuietly();
  ShowDoubledFare(manager.taskDoubleRewardText);
  SceneRefs::SetActive(manager.taskCompletePanel, true);
  SessionAudio::Jingle(&GameAudios::Complete);
  CountUp(paid, manager.taskRewardText, manager.taskBonusRewardText);
  manager.ShowCurrency();
  if (rewardedShown) {
    rewardedShown = false;
  } else if (!SceneTable::Is(manager.sceneName, SceneKind::kFreeMode)) {
    platform::AdKit::Get().ShowInterstitial(manager.sceneName + "_" + std::to_string(levelNo + 1) +
                                            "_" + std::to_string(manager.rideCycle.taskNo) +
                                            "_TaskComplete");
  }
}

platform::Routine RidePayments::ShowSuccessPanel(Paid paid) {
  co_await platform::WaitForSeconds(kPanelDelay);
  manager.audio.StopMusicQuietly();
  ShowDoubledFare(manager.doubleRewardText);
  SceneRefs::SetActive(manager.levelCompletePanel, true);
  SessionAudio::Jingle(&GameAudios::Complete);
  CountUp(paid, manager.levelRewardText, manager.bonusRewardText);
  manager.ShowCurrency();
  if (!SceneTable::Is(manager.sceneName, SceneKind::kFreeMode)) {
    platform::AdKit::Get().ShowInterstitial(manager.sceneName + "_OnComplete");
  }
}

void RidePayments::ShowDoubledFare(const platform::Ref<platform::Text>& text) const {
  SceneRefs::SetText(text,
                     platform::Number::Whole(MoneyManager::SaturatedSum(rideReward, rideReward)));
}

void RidePayments::CountUp(Paid paid, platform::Ref<platform::Text> fareText,
                           platform::Ref<platform::Text> bonusText) {
  manager.StartRoutine(TypeCounter(fareText, paid.fare, 5, 0.00001f));
  manager.StartRoutine(TypeCounter(bonusText, paid.bonus, 1, 0.001f));
}

// Counts up in steps, one step a frame; a target between steps shows the next step for a frame.
// The figure reads 0 while the panel settles, so that the panel never shows an empty row.
platform::Routine RidePayments::TypeCounter(platform::Ref<platform::Text> text, int target,
                                            int step, float pause) {
  SceneRefs::SetText(text, platform::Number::Whole(0));
  co_await platform::WaitForSeconds(kCounterDelay);
  for (long long shown = 0; shown < target; shown += step) {
    SceneRefs::SetText(text, platform::Number::Whole(shown + step));
    co_await platform::WaitForSeconds(pause);
  }
  SceneRefs::SetText(text, platform::Number::Whole(target));
}

void RidePayments::LevelIncrement() {
  if (manager.InCareer()) {
    CareerLevelIncrement();
  } else {
    RideIncrement();
  }
}

// Completing the newest unlocked level unlocks the next; a replayed older level moves the
// session on to the level after it without storing anything.
void RidePayments::CareerLevelIncrement() {
  if (levelNo > kLastUnlockingLevel) {
    return;
  }
  const int unlocked =
      StoredNumber::Read(PlayerPrefsHandler::CM_Levels, 0, Tuning::kLastCareerLevel);
  if (unlocked == levelNo) {
    PlayerPrefs::SetInt(PlayerPrefsHandler::CM_Levels, unlocked + 1);
    GameConstants::SelectedLevel = unlocked + 1;
    AskForReviewFrom(unlocked + 1);
  } else {
    levelNo += 1;
    GameConstants::SelectedLevel = levelNo;
  }
}

void RidePayments::RideIncrement() {
  const int introductory =
      StoredNumber::Read(PlayerPrefsHandler::FirstFiveRidesCount, 0, Tuning::kIntroductoryRides);
  if (introductory < Tuning::kIntroductoryRides) {
    PlayerPrefs::SetInt(PlayerPrefsHandler::FirstFiveRidesCount, introductory + 1);
    AskForReviewFrom(introductory + 1);
  }
  totalRides = StoredNumber::Next(PlayerPrefsHandler::CompletedRides);
  PlayerPrefs::SetInt(PlayerPrefsHandler::CompletedRides, totalRides);
  SceneRefs::SetText(manager.totalNumberOfRides, platform::Number::Whole(totalRides));
}

void RidePayments::AskForReviewFrom(int count) {
  if (count >= 2) {
    platform::AdKit::Get().RequestReview();
  }
}

void RidePayments::DoubleReward() {
  rewardedShown = true;
  const int doubled = MoneyManager::SaturatedSum(rideReward, rideReward);
  if (MoneyManager* wallet = Manager::Wallet()) {
    wallet->AddMoney(doubled);
  }
  SceneRefs::SetText(manager.levelRewardText, platform::Number::Whole(doubled));
  SceneRefs::SetText(manager.taskRewardText, platform::Number::Whole(doubled));
}

void RidePayments::AddCashReward(int rewardAmount) {
  platform::SceneManager::UnloadUnusedAssets();
  if (MoneyManager* wallet = Manager::Wallet()) {
    wallet->AddMoney(rewardAmount);
  }
  SceneRefs::SetActive(manager.watchVideoPanel, false);
  manager.ShowCurrency();
}

void RidePayments::RewardedAdForCoins(const std::string& placementName) {
  platform::AdKit::Get().ShowRewardedVideo(
      placementName, SceneRefs::WhileAlive<Manager>(
                         &manager, [](Manager& m) { m.AddCashReward(Tuning::kCoinsForVideo); }));
}

void RidePayments::RewardedAdForDoubleCoins(const std::string& placementName) {
  platform::AdKit::Get().ShowRewardedVideo(
      placementName,
      SceneRefs::WhileAlive<Manager>(&manager, [](Manager& m) { m.DoubleReward(); }));
}

void RidePayments::RewardedAdForSkipLevel(const std::string& placementName) {
  platform::AdKit::Get().ShowRewardedVideo(
      placementName, SceneRefs::WhileAlive<Manager>(&manager, [](Manager& m) { m.RestartGame(); }));
}

void RidePayments::ShowInterstitialUnlessRewarded(const std::string& placement) {
  if (rewardedShown) {
    rewardedShown = false;
  } else {
    platform::AdKit::Get().ShowInterstitial(placement);
  }
}

}  // namespace busline
