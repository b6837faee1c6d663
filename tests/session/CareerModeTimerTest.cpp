// The career clock: its layout and display, the countdown started by the hand-over, the time-out
// with its revive panel and delayed failure, and the revive video.
#include "session/CareerModeTimer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "session/Manager.h"
#include "session/Refueling.h"
#include "session/SessionFixture.h"
#include "state/GameConstants.h"

namespace busline {
namespace {

using testsupport::SessionSetup;
using Strings = std::vector<std::string>;

// Runs the career clock inside a full session and reads it through its text, its remaining time
// and the reported events. The hand-over from the manager starts the countdown; at zero the revive
// panel opens, and the failure follows six seconds later unless a video watched to the end cancels
// it. The static flag CareerModeTimer::timer tells whether the clock is on and is shared with the
// manager and the bus. Waits end 0.05 to 0.1 s past a tick, so that frame rounding cannot decide a
// result.
class CareerModeTimerTest : public testsupport::SessionFixture {
 protected:
  // A direct-start career level whose first layout allows `seconds`.
  void StartLevel(int level, float seconds = 90.0f) {
    SessionSetup career;
    career.level = level;
    career.unlockedLevels = level;
    // Only the first layout gets this time, so `seconds` matters for level 0 alone; level 3 keeps
    // the fixture's own 120 s.
    career.levelTimes[0] = seconds;
    Start(career);
  }
  std::string Display() const { return clock->totalTimeText->text; }
  int Fails() const {
    int fails = 0;
    for (const auto& event : Events()) {
      // Events differ in length: a start has three parts, a failure also has its reason. The size
      // check keeps the index valid for shorter ones.
      fails += event.size() > 2 && event[2] == "Fail" ? 1 : 0;
    }
    return fails;
  }
};

TEST_F(CareerModeTimerTest, LevelUsesItsLayoutsTimeAndWaitsForTheHandOver) {
  StartLevel(3);

  EXPECT_EQ(clock->levelNo, 3);
  EXPECT_FLOAT_EQ(clock->totalTime, 120.0f);
  EXPECT_EQ(Display(), "02:00");
  RunGameTime(2.0f);
  EXPECT_EQ(Display(), "02:00");
  EXPECT_FALSE(CareerModeTimer::timer);
}

TEST_F(CareerModeTimerTest, LevelsPastTheTenthReuseALayoutOtherThanTheLastOne) {
  GameConstants::SelectedLevel = 12;
  GameConstants::PreviousCareerLevel = 4;
  std::set<int> layouts;
  for (std::uint32_t seed = 0; seed < 40; ++seed) {
    // A fixed seed per round makes the forty random choices the same in every run.
    platform::Random::InitState(seed);
    platform::GameObject* object = platform::GameObject::Create("Timer");
    // Inactive while it is set up, so the layout times are in place before the clock starts.
    object->SetActive(false);
    auto* timer = object->AddComponent<CareerModeTimer>();
    // Each time is 10 plus its index, so the total reveals the layout used: layout 7 must give 17
    // s.
    timer->timeToCompleteLevel = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    object->SetActive(true);
    engine.Step(kFrame);
    layouts.insert(timer->levelNo);
    EXPECT_FLOAT_EQ(timer->totalTime, 10.0f + static_cast<float>(timer->levelNo));
  }
  EXPECT_EQ(layouts.count(4), 0u);
  EXPECT_GE(*layouts.begin(), 0);
  EXPECT_LE(*layouts.rbegin(), 9);
  // More than five different layouts in forty rounds rules out a fixed substitute for the excluded
  // one.
  EXPECT_GT(layouts.size(), 5u);
}

TEST_F(CareerModeTimerTest, CountdownStartsAtTheHandOverAndTicksOncePerSecond) {
  StartLevel(0, 90.0f);
  EXPECT_EQ(Display(), "01:30");

  manager->GetControlsBack();
  manager->GetControlsBack();  // a second start while one runs does nothing
  RunGameTime(1.05f);
  // Two countdowns running side by side would already show 01:28 here.
  EXPECT_EQ(Display(), "01:29");
  RunGameTime(2.0f);
  EXPECT_FLOAT_EQ(clock->totalTime, 87.0f);
}

TEST_F(CareerModeTimerTest, StartLevelTimerCountsDownOnlyWhileTheClockIsOn) {
  StartLevel(0, 90.0f);
  clock->StartLevelTimer();  // before the hand-over the clock is off: nothing counts
  RunGameTime(1.05f);
  EXPECT_EQ(Display(), "01:30");
  EXPECT_FALSE(CareerModeTimer::timer);

  CareerModeTimer::timer = true;
  clock->StartLevelTimer();
  RunGameTime(1.05f);
  EXPECT_EQ(Display(), "01:29");
  EXPECT_TRUE(CareerModeTimer::timer);
}

TEST_F(CareerModeTimerTest, CheckpointStopsTheClockAndTheNextStartContinues) {
  StartLevel(0, 90.0f);
  manager->GetControlsBack();
  RunGameTime(2.05f);

  CareerModeTimer::timer = false;  // what the bus does at a checkpoint
  clock->StopLevelTimer();
  RunGameTime(3.0f);
  // Two ticks before the stop leave 90 - 2 = 88, and the three seconds after it take nothing.
  EXPECT_FLOAT_EQ(clock->totalTime, 88.0f);

  manager->GetControlsBack();
  // A restarted countdown waits a full second before its first tick, so one more second gives 87.
  RunGameTime(1.05f);
  EXPECT_FLOAT_EQ(clock->totalTime, 87.0f);
}

TEST_F(CareerModeTimerTest, TimeOutOpensTheRevivePanelAndFailsSixSecondsLater) {
  StartLevel(0, 2.0f);
  manager->GetControlsBack();

  RunGameTime(2.05f);
  EXPECT_EQ(Display(), "00:00");
  EXPECT_TRUE(Active(manager->reviveTimerPanel));
  EXPECT_FALSE(Refueling::ConsumingFuel);
  EXPECT_FALSE(CareerModeTimer::timer);

  // The time-out came at about 2 s, so the failure is due at about 8 s; the checks fall at 7.95
  // and 8.15 s.
  RunGameTime(5.9f);
  EXPECT_EQ(Fails(), 0);
  RunGameTime(0.2f);
  EXPECT_EQ(Fails(), 1);
  EXPECT_EQ(Events().back(), (Strings{"CareerDayScene", "_Level_1", "Fail", "OutOfTime"}));
  EXPECT_FALSE(Active(manager->reviveTimerPanel));
  EXPECT_TRUE(Active(manager->failedPanel));
}

TEST_F(CareerModeTimerTest, PausedGameStopsTheClockAndTheReviveTimeout) {
  StartLevel(0, 2.0f);
  manager->GetControlsBack();
  RunGameTime(2.05f);

  manager->GamePause();
  // Ten seconds of frames outlast the six-second delay, so a timeout that ignored the pause would
  // have failed the level here.
  engine.RunFor(10.0f);
  EXPECT_EQ(Fails(), 0);
  manager->GameResume();
  RunGameTime(6.1f);
  EXPECT_EQ(Fails(), 1);
}

TEST_F(CareerModeTimerTest, ReviveVideoCancelsTheFailureAndGivesTheFullTimeBack) {
  StartLevel(0, 3.0f);
  manager->GetControlsBack();
  RunGameTime(3.1f);
  ASSERT_TRUE(Active(manager->reviveTimerPanel));

  // A video closed early earns nothing: the panel stays open and the player can try again.
  ads.watchVideosToEnd = false;
  clock->RewardedForResetTimer("CareerDayScene_Revive");
  EXPECT_TRUE(Active(manager->reviveTimerPanel));

  ads.watchVideosToEnd = true;
  clock->RewardedForResetTimer("CareerDayScene_Revive");
  EXPECT_FALSE(Active(manager->reviveTimerPanel));
  EXPECT_TRUE(CareerModeTimer::timer);
  EXPECT_TRUE(Refueling::ConsumingFuel);
  RunGameTime(1.05f);
  // The revive restores the level's full 3 s, and one tick leaves 2.
  EXPECT_EQ(Display(), "00:02");
  // The old failure was due about 9 s after the start and this point is at 9.15 s. The new
  // countdown ends at about 6.1 s, so its own failure is not due before about 12.1 s.
  RunGameTime(5.0f);  // past the cancelled failure; the next time-out waits its own 6 s
  EXPECT_EQ(Fails(), 0);
}

struct Shown {
  float seconds;
  std::string text;
};

// Inherits the clock fixture so that each parameter goes through StartLevel and is read before any
// hand-over, while the text still shows the full time.
class CareerClockDisplayTest : public CareerModeTimerTest,
                               public ::testing::WithParamInterface<Shown> {};

TEST_P(CareerClockDisplayTest, ShowsMinutesAndSecondsWithoutWrappingHours) {
  StartLevel(0, GetParam().seconds);
  EXPECT_EQ(Display(), GetParam().text);
}

// 125 s is 2 x 60 + 5; 3600 s must stay 60 minutes; 59 s is the last value without a minute; 0 is
// shown as zero and not as a blank.
INSTANTIATE_TEST_SUITE_P(Times, CareerClockDisplayTest,
                         ::testing::Values(Shown{125.0f, "02:05"}, Shown{3600.0f, "60:00"},
                                           Shown{59.0f, "00:59"}, Shown{0.0f, "00:00"}));

}  // namespace
}  // namespace busline
