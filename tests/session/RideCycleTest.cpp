// The ride and task cycle: payments with their typed counters, level unlocking, ride counting,
// reward videos, the next-ride flow and failing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "audio/SoundBase.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "session/Manager.h"
#include "session/SessionFixture.h"
#include "state/GameConstants.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SpawnManagerScriptableObject.h"
#include "world/GpsHandler.h"

namespace busline {
namespace {

using platform::PlayerPrefs;
using testsupport::SessionSetup;
using Strings = std::vector<std::string>;

// At 60 frames a second this is 129 frames. The tests wait 0.05 s longer, three frames, so that a
// check does not fall on the very frame the panel opens.
constexpr float kPanelDelay = 2.15f;
// The counters wait 2 s and then count one step a frame: 250 / 5 steps and up to 125 bonus steps.
constexpr float kCountersDone = 2.0f + 130.0f / 60.0f;

// Levels count from 0 here and from 1 in the event labels, so Career(0, 0) reports "_Level_1". A
// `level` below `unlocked` is a replay. The scene stays at SessionSetup's default, the career one.
SessionSetup Career(int level, int unlocked) {
  SessionSetup career;
  career.level = level;
  career.unlockedLevels = unlocked;
  return career;
}

SessionSetup World(const std::string& scene, int completedRides, int introductory = 5) {
  SessionSetup world;
  world.scene = scene;
  world.completedRides = completedRides;
  world.introductoryRides = introductory;
  return world;
}

class RideCycleTest : public testsupport::SessionFixture {
 protected:
  // Completes the running task and waits for its panel and payment.
  void CompleteTask() {
    manager->TaskCompleted();
    RunGameTime(kPanelDelay + 0.05f);
  }
  void CompleteLevel() {
    // LevelSuccess does not need the tasks before it to have been completed, so a test may call
    // this straight after Start; its payment is then the first of the session.
    manager->LevelSuccess();
    RunGameTime(kPanelDelay + 0.05f);
  }
  int InterstitialsContaining(const std::string& part) const {
    int count = 0;
    for (const auto& call : ads.Of("Interstitial")) {
      count += call.text.find(part) != std::string::npos ? 1 : 0;
    }
    return count;
  }
};

// Walks one career level through its three payments. The fare is 250 each time and the bonus
// starts at 75 and grows by 25, so the purse goes to 325, then 325 + 350 = 675, then 675 + 375 =
// 1050.
TEST_F(RideCycleTest, FirstCareerLevelPaysEachTaskWithAGrowingBonusAndUnlocksTheNext) {
  Start(Career(0, 0));

  manager->ShowRidesPanelAfterDriverSit();  // the walk-in: task 0
  RunGameTime(kPanelDelay + 0.05f);
  EXPECT_TRUE(Active(manager->taskCompletePanel));
  EXPECT_EQ(Money(), 250 + 75);
  EXPECT_EQ(Shown(manager->currency), "325");
  // The offer to double covers the fare alone: 2 x 250, without the bonus of 75.
  EXPECT_EQ(Shown(manager->taskDoubleRewardText), "500");
  EXPECT_EQ(ads.Count("Interstitial", "CareerDayScene_1_1_TaskComplete"), 1);
  // The money was stored before the counters started, so they are display alone. The fare takes
  // 250 / 5 = 50 frames and the bonus 75, and both have stopped within this wait.
  RunGameTime(kCountersDone);
  EXPECT_EQ(Shown(manager->taskRewardText), "250");
  EXPECT_EQ(Shown(manager->taskBonusRewardText), "75");

  manager->NextTask();  // the 1.5 s bar, then the level's pickup point is offered
  RunGameTime(1.6f);
  EXPECT_FALSE(Active(manager->taskCompletePanel));
  EXPECT_TRUE(highFarePoints[0]->activeSelf());
  EXPECT_TRUE(Active(manager->engineStartBtn));
  EXPECT_FALSE(CareerModeTimer::timer) << "the clock waits while the engine start is offered";
  manager->GetControlsBack();  // the Start button
  EXPECT_TRUE(CareerModeTimer::timer);

  CompleteTask();  // the passengers have boarded: task 1
  EXPECT_EQ(Money(), 325 + 250 + 100);
  EXPECT_EQ(ads.Count("Interstitial", "CareerDayScene_1_2_TaskComplete"), 1);

  manager->NextTask();
  RunGameTime(1.6f);
  EXPECT_TRUE(bus().canControl);
  EXPECT_TRUE(Active(manager->drivingControls));

  CompleteLevel();  // the passengers have arrived
  EXPECT_TRUE(Active(manager->levelCompletePanel));
  EXPECT_EQ(Money(), 675 + 250 + 125);
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefsHandler::CM_Levels), 1);
  EXPECT_EQ(GameConstants::SelectedLevel, 1);
  EXPECT_EQ(ads.Count("Review"), 0);
  // SelectedLevel has already moved on to 1 here, yet the event must carry the level just
  // finished, 0, written as 1.
  EXPECT_EQ(Events().back(), (Strings{"CareerDayScene", "_Level_1", "Complete"}));
  EXPECT_EQ(ads.Count("Interstitial", "CareerDayScene_OnComplete"), 1);
}

TEST_F(RideCycleTest, SeatedDriverOfTheFirstOpenWorldRideIsOfferedTheFirstIntroductoryRide) {
  Start(World("DayScene", 0, 0));

  manager->ShowRidesPanelAfterDriverSit();
  // The offer comes one second after the driver sits down. Looking at 0.9 s and again at 1.1 s
  // catches one that comes early as well as one that comes late.
  RunGameTime(0.9f);
  EXPECT_FALSE(introductoryPoints[0]->activeSelf());
  RunGameTime(0.2f);

  EXPECT_TRUE(introductoryPoints[0]->activeSelf());
  EXPECT_EQ(manager->gpsHandler->Target.Get(), &introductoryPoints[0]->transform());
  EXPECT_EQ(manager->gpsHandler->From.Get(), &bus().transform());
  EXPECT_TRUE(Active(manager->engineStartBtn));
  EXPECT_EQ(manager->rideCycle.taskNo, 0);
}

struct CareerEnd {
  int level;
  int unlocked;
  int unlockedAfter;
  int selectedAfter;
  bool review;
  std::string label;
};

class CareerLevelEndTest : public RideCycleTest, public ::testing::WithParamInterface<CareerEnd> {};

TEST_P(CareerLevelEndTest, UnlocksOnlyTheNewestLevelAndReportsTheLevel) {
  const CareerEnd& c = GetParam();
  Start(Career(c.level, c.unlocked));

  CompleteLevel();

  EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefsHandler::CM_Levels), c.unlockedAfter);
  EXPECT_EQ(GameConstants::SelectedLevel, c.selectedAfter);
  EXPECT_EQ(ads.Count("Review"), c.review ? 1 : 0);
  EXPECT_EQ(Events().back(), (Strings{"CareerDayScene", c.label, "Complete"}));
  EXPECT_EQ(Money(), 250 + 75);  // the direct start's first payment
}

// Finishing the newest level raises both numbers, 2 to 3. A replay of level 1 with 3 unlocked
// leaves the 3 alone and moves the selection to 2. From 49 both reach their top, 50; finishing
// level 50 leaves them there and asks for no review.
INSTANTIATE_TEST_SUITE_P(Levels, CareerLevelEndTest,
                         ::testing::Values(CareerEnd{2, 2, 3, 3, true, "_Level_3"},
                                           CareerEnd{1, 3, 3, 2, false, "_Level_3"},  // replayed
                                           CareerEnd{49, 49, 50, 50, true, "_Level_50"},
                                           CareerEnd{50, 50, 50, 50, false, "_Level_51"}));

TEST_F(RideCycleTest, RidesOptionsButtonClicksHidesTheEndPanelsAndOffersARideASecondLater) {
  Start(World("DayScene", 0, 0));
  // Both panels are opened by hand, so that finding them closed afterwards shows that the call hid
  // them.
  manager->levelCompletePanel->SetActive(true);
  manager->failedPanel->SetActive(true);

  manager->ShowRidesOptionsPanel();
  const auto& shots = SoundBase::_instance->audioSource->oneShots();
  ASSERT_FALSE(shots.empty());
  EXPECT_EQ(shots.back().clip, click);
  EXPECT_FLOAT_EQ(shots.back().volumeScale, 1.0f);
  EXPECT_FALSE(Active(manager->levelCompletePanel));
  EXPECT_FALSE(Active(manager->failedPanel));
  RunGameTime(0.9f);
  EXPECT_FALSE(introductoryPoints[0]->activeSelf());
  RunGameTime(0.2f);
  EXPECT_TRUE(introductoryPoints[0]->activeSelf());
  EXPECT_TRUE(Active(manager->engineStartBtn));
}

// The bonus follows the number of payments in the session, not the kind of panel: the task brings
// 75 and the level end, being paid second, brings 100.
TEST_F(RideCycleTest, NewestCareerLevelPaysItsTaskAndItsEnd) {
  Start(Career(2, 2));
  CompleteTask();
  EXPECT_EQ(Money(), 250 + 75);
  CompleteLevel();
  EXPECT_EQ(Money(), 325 + 250 + 100);
}

struct RideEnd {
  int completed;
  int introductory;
  int introductoryAfter;
  bool review;
};

class OpenWorldRideEndTest : public RideCycleTest, public ::testing::WithParamInterface<RideEnd> {};

TEST_P(OpenWorldRideEndTest, CountsTheRideAndTheFirstFiveRides) {
  const RideEnd& c = GetParam();
  Start(World("DayScene", c.completed, c.introductory));

  CompleteLevel();

  EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefsHandler::CompletedRides), c.completed + 1);
  EXPECT_EQ(Shown(manager->totalNumberOfRides), std::to_string(c.completed + 1));
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefsHandler::FirstFiveRidesCount), c.introductoryAfter);
  EXPECT_EQ(ads.Count("Review"), c.review ? 1 : 0);
  EXPECT_EQ(Events().back(),
            (Strings{"DayScene", "_Ride_" + std::to_string(c.completed + 1), "Complete"}));
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefsHandler::CM_Levels), 0);
}

// The introductory count rises with the rides until it reaches 5 and then stays, while the ride
// count goes on from 5 to 6. The review is asked for when the introductory count goes from 1 to 2
// or from 4 to 5, but not from 0 to 1 or once it stays at 5.
INSTANTIATE_TEST_SUITE_P(Rides, OpenWorldRideEndTest,
                         ::testing::Values(RideEnd{1, 0, 1, false}, RideEnd{1, 1, 2, true},
                                           RideEnd{4, 4, 5, true},
                                           RideEnd{5, 5, 5, false}));  // the sixth ride

// One way of earning a payment. `panel` is a pointer to a member because the Manager it is read
// from is built later, by Start inside the test. `earn` is a plain function pointer, so a lambda
// given for it must capture nothing.
struct Earned {
  const char* name;
  SessionSetup setup;
  void (*earn)(Manager&);
  platform::Ref<platform::GameObject> Manager::*panel;
  std::map<std::string, int> countersAfter;
};

// googletest finds this through the namespace of its argument and prints the name in its messages;
// without it the bytes of the struct would be dumped.
void PrintTo(const Earned& c, std::ostream* out) {
  *out << c.name;
}

class CrashBeforeThePanelTest : public RideCycleTest,
                                public ::testing::WithParamInterface<Earned> {};

// Whatever frame a crash hits between the moment a payment is earned and its panel, the store it
// leaves holds the coins together with the counters that go with them.
TEST_P(CrashBeforeThePanelTest, FindsCoinsAndCountersInAgreement) {
  const Earned& c = GetParam();
  Start(c.setup);
  c.earn(*manager);
  int frame = 0;
  // Frame 0 is checked before the engine steps, so the payment has to be stored within the earning
  // call itself. The panel is read at the top of the pass, so the frame that first shows it is
  // still checked before the loop ends.
  for (bool panelShown = false; !panelShown; ++frame) {
    panelShown = Active((*manager).*c.panel);
    testsupport::StoreAfterCrash crash(store);
    ASSERT_EQ(crash.store().GetInt(PlayerPrefsHandler::money), 250 + 75) << "frame " << frame;
    for (const auto& [key, value] : c.countersAfter) {
      ASSERT_EQ(crash.store().GetInt(key), value) << key << ", frame " << frame;
    }
    engine.Step(kFrame);
  }
  EXPECT_GE(frame, static_cast<int>(kPanelDelay * 60.0f)) << "the panel waits 2.15 s";
}

void Arrive(Manager& m) {
  m.LevelSuccess();
}

// The two task cases expect the unlock count unchanged, at 0 and 2, since a task pays without
// opening a level. In FreeMode the ride count goes from 7 to 8 while the introductory count stays
// at 5. The names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Payments, CrashBeforeThePanelTest,
                         ::testing::Values(Earned{"OpenWorldRide",
                                                  World("DayScene", 3, 3),
                                                  Arrive,
                                                  &Manager::levelCompletePanel,
                                                  {{PlayerPrefsHandler::CompletedRides, 4},
                                                   {PlayerPrefsHandler::FirstFiveRidesCount, 4}}},
                                           Earned{"FreeModeRideAfterTheFirstFive",
                                                  World("FreeMode", 7),
                                                  Arrive,
                                                  &Manager::levelCompletePanel,
                                                  {{PlayerPrefsHandler::CompletedRides, 8},
                                                   {PlayerPrefsHandler::FirstFiveRidesCount, 5}}},
                                           Earned{"NewestCareerLevel",
                                                  Career(2, 2),
                                                  Arrive,
                                                  &Manager::levelCompletePanel,
                                                  {{PlayerPrefsHandler::CM_Levels, 3}}},
                                           Earned{
                                               "CareerWalkInTask",
                                               Career(0, 0),
                                               [](Manager& m) { m.ShowRidesPanelAfterDriverSit(); },
                                               &Manager::taskCompletePanel,
                                               {{PlayerPrefsHandler::CM_Levels, 0}}},
                                           Earned{"CareerBoardingTask",
                                                  Career(2, 2),
                                                  [](Manager& m) { m.TaskCompleted(); },
                                                  &Manager::taskCompletePanel,
                                                  {{PlayerPrefsHandler::CM_Levels, 2}}}),
                         [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

// A fare that is no multiple of 5 shows how the count ends: the last step overshoots to 250, then
// the text settles on 248. The coins paid are the exact 248, whatever the text passes through.
TEST_F(RideCycleTest, FareCountsUpInStepsOfFiveAndSettlesOnTheFare) {
  Start(World("DayScene", 3));
  manager->SetRideFare(248);
  manager->LevelSuccess();

  Strings shown;
  // 600 frames are 10 s, twice what is needed: 2.15 s to the panel, 2 s of waiting and 50 steps
  // make about 5 s.
  for (int frame = 0; frame < 600; ++frame) {
    engine.Step(kFrame);
    const std::string& text = manager->levelRewardText->text;
    const bool blank = text.find_first_not_of(' ') == std::string::npos;  // the HUD's placeholder
    if (!blank && (shown.empty() || shown.back() != text)) {
      shown.push_back(text);
    }
  }

  Strings expected{"0"};  // from the panel's first frame, until the count starts
  for (int step = 5; step <= 250; step += 5) {
    expected.push_back(std::to_string(step));
  }
  expected.push_back("248");
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(Money(), 248 + 75);
}

TEST_F(RideCycleTest, DoubleRewardPaysTwoMoreFaresAndSkipsTheNextInterstitial) {
  // NextRide loads a scene by name, so the name has to be registered first. With all modes
  // unlocked it loads this same scene; otherwise it would go to the menu.
  RegisterSessionScene("DayScene");
  GameConstants::AllModesUnlock = true;
  Start(World("DayScene", 3));
  CompleteLevel();
  RunGameTime(kCountersDone);

  manager->RewardedAdForDoubleCoins("DayScene_DoubleReward");
  EXPECT_EQ(Money(), 325 + 500);
  EXPECT_EQ(Shown(manager->levelRewardText), "500");

  manager->NextRide();
  RunGameTime(3.2f);
  EXPECT_EQ(ads.Count("Interstitial", "DayScene_Loading_NextRide"), 0);
  EXPECT_EQ(ads.Count("Interstitial", "DayScene_OnComplete"), 1);  // shown even after the video
  EXPECT_FALSE(manager->payments.rewardedShown);                   // a new scene
}

TEST_F(RideCycleTest, NextRideReloadsTheSceneWithOneInterstitialOnItsBar) {
  RegisterSessionScene("DayScene");
  GameConstants::AllModesUnlock = true;
  Start(World("DayScene", 3));
  CompleteLevel();

  manager->NextRide();
  // Halfway along, the interstitial has been shown. The 1.7 s that follow carry the test past the
  // scene load, where a second one would raise the count to 2.
  RunGameTime(1.5f);
  EXPECT_TRUE(Active(manager->loadingAdPanel));
  EXPECT_EQ(ads.Count("Interstitial", "DayScene_Loading_NextRide"), 1);
  RunGameTime(1.7f);

  EXPECT_EQ(ads.Count("Interstitial", "DayScene_Loading_NextRide"), 1);
  // Three rides were stored at the start and the finished one made four, so the reloaded scene
  // begins ride 5.
  EXPECT_EQ(Events().back(), (Strings{"DayScene", "_Ride_5", "Start"}));
  EXPECT_TRUE(buses[0]->activeSelf());
}

TEST_F(RideCycleTest, NextRideReturnsToTheMenuUntilAllModesAreUnlocked) {
  RegisterEmptyScene("Main");
  Start(World("DayScene", 3));
  CompleteLevel();

  manager->NextRide();
  RunGameTime(3.2f);

  EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), "Main");
  EXPECT_TRUE(GameConstants::CareerDayNextRide);
  EXPECT_FALSE(GameConstants::GameNextRide);
  // The amount is kept in the shared asset and not in the scene, so it can still be read after the
  // session has given way to the menu.
  EXPECT_EQ(SpawnManagerScriptableObject::Asset().fuelAmount, 150);
}

TEST_F(RideCycleTest, FreeModeShowsNoTaskOrCompleteInterstitialAndAlwaysReloads) {
  RegisterSessionScene("FreeMode");
  Start(World("FreeMode", 3));
  CompleteTask();
  CompleteLevel();
  EXPECT_EQ(InterstitialsContaining("TaskComplete"), 0);
  EXPECT_EQ(InterstitialsContaining("_OnComplete"), 0);
  EXPECT_EQ(GameConstants::ModeNumber, 3);

  manager->NextRide();  // AllModesUnlock is still false
  RunGameTime(3.2f);

  EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), "FreeMode");
  EXPECT_FALSE(GameConstants::CareerDayNextRide);
}

TEST_F(RideCycleTest, PickupInterstitialOnlyOutsideTheCareer) {
  Start(World("DayScene", 3));
  manager->PickupCompleteAd();
  // Renaming the scene on the running Manager switches it to the career without building a second
  // session. The total of 1 then shows that the second call brought up nothing.
  manager->sceneName = "CareerDayScene";
  manager->PickupCompleteAd();

  EXPECT_EQ(ads.Count("Interstitial"), 1);
  EXPECT_EQ(ads.Count("Interstitial", "DayScene_OnRidePick"), 1);
}

TEST_F(RideCycleTest, CoinsVideoPaysOnlyWhenWatchedToTheEnd) {
  Start(World("DayScene", 3));
  manager->watchVideoPanel->SetActive(true);

  ads.watchVideosToEnd = false;
  manager->RewardedAdForCoins("DayScene_Coins");
  EXPECT_EQ(Money(), 0);
  EXPECT_TRUE(Active(manager->watchVideoPanel));

  ads.watchVideosToEnd = true;
  manager->RewardedAdForCoins("DayScene_Coins");
  EXPECT_EQ(Money(), 1000);
  EXPECT_EQ(Shown(manager->currency), "1,000");
  EXPECT_FALSE(Active(manager->watchVideoPanel));
}

TEST_F(RideCycleTest, PaymentsSaturateInsteadOfWrapping) {
  SessionSetup rich = World("DayScene", 3);
  // This leaves room for 647 coins below the largest int, 2147483647. The fare alone goes past
  // that, and both fare plus bonus and twice the fare overflow an int by themselves; the coins and
  // the text must stop at the maximum.
  rich.money = 2147483000;
  Start(rich);
  manager->SetRideFare(2147483647);

  CompleteLevel();
  manager->DoubleReward();

  EXPECT_EQ(Money(), 2147483647);
  EXPECT_EQ(Shown(manager->doubleRewardText), "2,147,483,647");
}

TEST_F(RideCycleTest, FailedLevelReportsItsReasonAndSkipVideoRestartsTheLevel) {
  RegisterSessionScene("CareerDayScene");
  Start(Career(2, 2));

  manager->LevelFailedOutOfFuel();
  EXPECT_TRUE(Active(manager->failedPanel));
  EXPECT_EQ(Events().back(), (Strings{"CareerDayScene", "_Level_3", "Fail", "OutOfFuel"}));
  EXPECT_EQ(ads.Count("Interstitial", "CareerDayScene_OnFailed"), 1);

  ads.watchVideosToEnd = false;
  manager->RewardedAdForSkipLevel("CareerDayScene_Skip");
  // RunGameTime would return at once if game time stood still behind the failed panel, so the
  // engine is run directly.
  engine.RunFor(0.2f);
  EXPECT_TRUE(Active(manager->failedPanel));  // still the failed scene

  ads.watchVideosToEnd = true;
  manager->RewardedAdForSkipLevel("CareerDayScene_Skip");
  engine.RunFor(0.2f);
  // Looked up by position, after the start and the failure, because the reloaded scene sends a
  // start event of its own.
  EXPECT_EQ(Events().at(2), (Strings{"CareerDayScene", "_Level_3", "Restart"}));
  EXPECT_FALSE(Active(manager->failedPanel));
  EXPECT_EQ(manager->payments.levelNo, 2);
}

}  // namespace
}  // namespace busline
