#include "session/CareerModeTimer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include "platform/ads/AdKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/text/Number.h"
#include "session/LevelManager.h"
#include "session/Manager.h"
#include "session/Refueling.h"
#include "state/GameConstants.h"
#include "uikit/SceneRefs.h"

namespace busline {

namespace {

constexpr float kReviveSeconds = 6.0f;

}  // namespace

void CareerModeTimer::Awake() {
  Instance = this;
  timer = false;
}

void CareerModeTimer::Start() {
  levelNo = ChooseLayout();
  totalTime = FullTime();
  ShowTime();
}

// Levels past the tenth re-use one of the first ten layouts, never the one played last. A level
// driven along its script is timed for the layout of its points, not for a draw of its own.
int CareerModeTimer::ChooseLayout() const {
  if (const LevelManager* script = LevelManager::Instance.Get(); script && script->Scripted()) {
    return script->layout;
  }
  return LevelManager::LayoutOf(GameConstants::SelectedLevel, GameConstants::PreviousCareerLevel);
}

float CareerModeTimer::FullTime() const {
  if (levelNo >= 0 && static_cast<std::size_t>(levelNo) < timeToCompleteLevel.size()) {
    return timeToCompleteLevel[static_cast<std::size_t>(levelNo)];
  }
  const float fallback = timeToCompleteLevel.empty() ? 0.0f : timeToCompleteLevel.back();
  spdlog::error("CareerModeTimer: no time for layout {} among {}; the level gets {} s", levelNo,
                timeToCompleteLevel.size(), fallback);
  return fallback;
}

// Minutes are not wrapped into hours: an hour shows as 60:00. Time past zero shows as 00:00.
void CareerModeTimer::ShowTime() {
  SceneRefs::SetText(totalTimeText, platform::Number::Clock(totalTime));
}

platform::Routine CareerModeTimer::StartTimer() {
  if (!timer) {
    co_return;
  }
  do {
    co_await platform::WaitForSeconds(1.0f);
    totalTime -= 1.0f;
    if (totalTime <= 0.0f) {
      Expire();
    }
    ShowTime();
  } while (timer);
}

// The revive timeout runs here, not on the manager, so that a revive's StopAllRoutines ends it.
void CareerModeTimer::Expire() {
  Manager* manager = Manager::Instance.Get();
  if (manager) {
    SceneRefs::SetActive(manager->reviveTimerPanel, true);
    StartRoutine(manager->failedAfterNoReviveTimer(kReviveSeconds));
  }
  timer = false;
  Refueling::ConsumingFuel = false;
}

void CareerModeTimer::StartLevelTimer() {
  TimerCoroutine = StartRoutine(StartTimer());
}

void CareerModeTimer::StopLevelTimer() {
  StopRoutine(TimerCoroutine);
}

void CareerModeTimer::ResetTimer() {
  StopAllRoutines();
  platform::SceneManager::UnloadUnusedAssets();
  platform::Time::SetTimeScale(1.0f);
  totalTime = FullTime();
  timer = true;
  Refueling::ConsumingFuel = true;
  if (Manager* manager = Manager::Instance.Get()) {
    if (manager->refueling) {
      manager->refueling->ResumeConsumeFuel();
    }
    SceneRefs::SetActive(manager->reviveTimerPanel, false);
  }
  TimerCoroutine = StartRoutine(StartTimer());
}

void CareerModeTimer::RewardedForResetTimer(const std::string& param) {
  platform::AdKit::Get().ShowRewardedVideo(
      param,
      SceneRefs::WhileAlive<CareerModeTimer>(this, [](CareerModeTimer& t) { t.ResetTimer(); }));
}

}  // namespace busline
