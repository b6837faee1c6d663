/*
 * Runs a countdown that opens the offer panel once and then ends; closing the panel starts the
 * next one. Watching raises rewardEarned and goes through HideRewardedPanel, while declining goes
 * through CancelRewarded. Both restore the time scale, and StopRewardedScenario is the way out
 * that starts no new countdown.
 */
#include "session/RewardedAdScenario.h"

#include "platform/ads/AdKit.h"
#include "platform/core/Time.h"
#include "uikit/SceneRefs.h"

namespace busline {

void RewardedAdScenario::Awake() {
  Instance = this;
}

void RewardedAdScenario::Start() {
  RewardedPanelShow = StartRoutine(ShowRewardedPanel());
}

platform::Routine RewardedAdScenario::ShowRewardedPanel() {
  co_await platform::WaitForSeconds(kOfferEvery);
  ShowPanel(true);
  rewaredAdShown = false;
}

void RewardedAdScenario::ShowPanel(bool shown) {
  SceneRefs::SetActive(rewardedScenarioPanel, shown);
}

// Only one countdown runs: a new one replaces whatever is left of the last.
void RewardedAdScenario::RestartCountdown() {
  StopRoutine(RewardedPanelShow);
  RewardedPanelShow = StartRoutine(ShowRewardedPanel());
}

void RewardedAdScenario::RewardedAdShowOnFreeMode() {
  platform::AdKit::Get().ShowRewardedVideo(
      "_RewardTimer",
      SceneRefs::WhileAlive<RewardedAdScenario>(this, [](RewardedAdScenario& offer) {
        // Subscribers are paid before the panel closes and the next countdown starts.
        offer.rewardEarned.Invoke();
        offer.RestartRewardedScenario();
      }));
}

void RewardedAdScenario::CancelRewarded() {
  // The flag is cleared when the panel opens and set by HideRewardedPanel, so an offer closed that
  // way brings no interstitial.
  if (!rewaredAdShown) {
    platform::AdKit::Get().ShowInterstitial("_FreeMode_Coins");
  }
  platform::Time::SetTimeScale(1.0f);
  ShowPanel(false);
  RestartCountdown();
}

void RewardedAdScenario::HideRewardedPanel() {
  platform::Time::SetTimeScale(1.0f);
  rewaredAdShown = true;
  ShowPanel(false);
  RestartCountdown();
}

void RewardedAdScenario::RestartRewardedScenario() {
  HideRewardedPanel();
}

void RewardedAdScenario::StopRewardedScenario() {
  platform::Time::SetTimeScale(1.0f);
  // Without this, a task finished 30 seconds into the countdown would still get the panel 10
  // seconds later.
  StopRoutine(RewardedPanelShow);
  ShowPanel(false);
}

}  // namespace busline
