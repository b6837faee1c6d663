// What the driving session pays and counts, a part of the session manager: the fare and the
// growing bonus of each payment, the task and level panels whose figures count up, the career
// level and open-world ride counters, and the reward videos for coins.
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"
#include "state/Tuning.h"

namespace busline {

class Manager;

class RidePayments {
 public:
  explicit RidePayments(Manager& owner) : manager(owner) {}

  // The session's progress and pay, read by the HUD, the rides and the analytics.
  int levelNo = 0;     // career level index, 0-based
  int totalRides = 0;  // completed open-world rides
  int bonusReward = Tuning::kFirstBonus;
  int rideReward = Tuning::kRideFare;
  // A reward video was just watched: the next interstitial opportunity is skipped once.
  bool rewardedShown = false;

  // Takes the level chosen in the menu and shows the stored ride counter.
  void Begin(int selectedLevel);
  void ShowRideCount();

  void SetRideFare(int rideFare) { rideReward = rideFare; }
  // Pays a career task at once and shows its panel after a pause.
  void PayTaskAndShowPanel();
  // Pays and counts the ride or level at once and shows the success panel after a pause.
  void PayRideOrLevelAndShowPanel();

  void DoubleReward();
  void AddCashReward(int rewardAmount);
  void RewardedAdForCoins(const std::string& placementName);
  void RewardedAdForDoubleCoins(const std::string& placementName);
  void RewardedAdForSkipLevel(const std::string& placementName);
  // An ad opportunity: skipped once right after a reward video, else the interstitial.
  void ShowInterstitialUnlessRewarded(const std::string& placement);

 private:
  // What one payment paid, for its panel to count up on screen.
  struct Paid {
    int fare = 0;
    int bonus = 0;
  };
  Paid PayTask();
  Paid PayRideOrLevel();
  Paid Pay();
  platform::Routine ShowTaskCompletePanel(Paid paid);
  platform::Routine ShowSuccessPanel(Paid paid);
  void ShowDoubledFare(const platform::Ref<platform::Text>& text) const;
  void CountUp(Paid paid, platform::Ref<platform::Text> fareText,
               platform::Ref<platform::Text> bonusText);
  platform::Routine TypeCounter(platform::Ref<platform::Text> text, int target, int step,
                                float pause);
  void LevelIncrement();
  void CareerLevelIncrement();
  void RideIncrement();
  static void AskForReviewFrom(int count);

  Manager& manager;
};

}  // namespace busline
