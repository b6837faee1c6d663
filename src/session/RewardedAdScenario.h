// The timed reward offer of free driving: 40 seconds of play after the scene starts, and after
// each time the offer is closed, a panel offers a reward video; closing it without watching shows
// an interstitial instead. A completed task or ride puts the offer away for that scene.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace busline {

class RewardedAdScenario : public platform::Component {
 public:
  static constexpr float kOfferEvery = 40.0f;  // seconds of game time

  static inline platform::Ref<RewardedAdScenario> Instance;

  platform::Ref<platform::GameObject> rewardedScenarioPanel;
  platform::RoutineHandle RewardedPanelShow;
  bool rewaredAdShown = false;
  // Raised when the offer's video was watched to its end: what the scene pays for it.
  platform::Event<> rewardEarned;

  // The panel's buttons.
  void RewardedAdShowOnFreeMode();
  void CancelRewarded();
  void HideRewardedPanel();
  // The video's reward.
  void RestartRewardedScenario();
  // The session's call when a task or ride is completed.
  void StopRewardedScenario();

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::Routine ShowRewardedPanel();
  void RestartCountdown();
  void ShowPanel(bool shown);
};

}  // namespace busline
