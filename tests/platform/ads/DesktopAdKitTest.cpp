// The desktop test-ads kit driven in a headless engine: card timing, the frequency cap, rewards,
// the paused clock, the house ads, the remembered privacy step and the privacy page, and Esc.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ads/DesktopAdKit.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/InputBindings.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonNavigator.h"
#include "platform/ui/ButtonShortcut.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestScene.h"
#include "support/GameFixture.h"

namespace {

using platform::Button;
using platform::DesktopAdKit;
using platform::Time;

// Drives one kit in an engine with no window, and steps frames by hand so that each card, toast or
// banner is looked at after a known stretch of time. A test calls the kit, runs frames, then reads
// the result from the canvases' draw lists, from named buttons, or from the clock and audio state
// the kit changes. A look at the screen needs a frame first, because the draw lists are laid out
// as frames run. The time scale is shared by the whole process, so the fixture puts it back to 1
// after each test.
class DesktopAdKitTest : public testing::Test {
 protected:
  ~DesktopAdKitTest() override { Time::SetTimeScale(1.0f); }

  void Run(float seconds) { engine.RunFor(seconds); }

  // How many times `text` is on screen now, as the canvases lay it out to be drawn.
  static long Shown(const std::string& text) {
    // The text must match whole: a label "Ad: RideEnd" does not count as "RideEnd". Graphics that
    // are not text fail the cast and are passed over.
    long count = 0;
    for (const platform::Canvas* canvas : platform::Canvas::ActiveCanvases()) {
      count += std::count_if(canvas->drawList().begin(), canvas->drawList().end(),
                             [&text](const platform::Canvas::DrawItem& item) {
                               const auto* label =
                                   dynamic_cast<const platform::Text*>(item.graphic.Get());
                               return label && label->text == text;
                             });
    }
    return count;
  }

  // The order of these members matters: the folder's path is taken from the temporary folder, and
  // the kit is built last from the folder and the stream. The kit is then destroyed first, while
  // the engine, the stream and the folder still exist.
  const busline::testsupport::TempFolder temporary;
  const std::filesystem::path folder = temporary.path();
  std::ostringstream out;
  int rewards = 0;
  platform::Engine engine;
  DesktopAdKit kit{folder, out};
};

// The close button is there at 1.5 s and gone at 2.5 s, so the card has closed by itself in
// between.
TEST_F(DesktopAdKitTest, InterstitialClosesAfterTwoSecondsAndIsCappedPerMinute) {
  kit.ShowInterstitial("RideEnd");
  Run(1.5f);
  EXPECT_NE(Button::Find("Ads/Interstitial/Close"), nullptr);
  Run(1.0f);
  EXPECT_EQ(Button::Find("Ads/Interstitial/Close"), nullptr);

  kit.ShowInterstitial("RideEnd");
  engine.Step(1 / 60.f);
  EXPECT_FALSE(kit.CardShown()) << "a second interstitial within 60 s is dropped";

  // By now about 60.5 s have passed since the first card was shown, but less than 59 s since it
  // closed. The next card is let through, so the minute runs from the showing, and the dropped
  // request in between did not start it afresh.
  Run(58.0f);
  kit.ShowInterstitial("Garage");
  engine.Step(1 / 60.f);
  EXPECT_TRUE(Button::Press("Ads/Interstitial/Close"));
  engine.Step(1 / 60.f);
  EXPECT_FALSE(kit.CardShown());
}

// Nothing is earned at 4.5 s and one reward at 5.5 s. The last 6 s would bring out a second call
// of the same callback.
TEST_F(DesktopAdKitTest, RewardRunsOnceWhenWatchedToTheEnd) {
  kit.ShowRewardedVideo("DoubleCoins", [this] { ++rewards; });
  Run(4.5f);
  EXPECT_EQ(rewards, 0);
  Run(1.0f);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(kit.CardShown());
  Run(6.0f);
  EXPECT_EQ(rewards, 1);
}

TEST_F(DesktopAdKitTest, RewardClosedEarlyEarnsNothing) {
  kit.ShowRewardedVideo("DoubleCoins", [this] { ++rewards; });
  Run(2.0f);
  EXPECT_TRUE(Button::Press("Ads/Reward/Close"));
  // Together with the 2 s before the close this makes 8 s, well past the point where a watched
  // video pays, so a reward merely held back would show.
  Run(6.0f);
  EXPECT_EQ(rewards, 0);
}

TEST_F(DesktopAdKitTest, NoRewardVideoWhenSwitchedOff) {
  kit.rewardedVideosAvailable = false;
  EXPECT_FALSE(kit.IsRewardedVideoAvailable());
  // The video is asked for even though it is reported unavailable: a caller that skips the check
  // must not earn a reward either.
  kit.ShowRewardedVideo("DoubleCoins", [this] { ++rewards; });
  Run(6.0f);
  EXPECT_EQ(rewards, 0);
}

TEST_F(DesktopAdKitTest, ClockAndAudioPauseWhileACardIsUp) {
  // A scale other than 1 shows that the kit restores what it found when the card closes, and does
  // not simply set normal speed.
  Time::SetTimeScale(0.5f);
  kit.ShowInterstitial("RideEnd");
  engine.Step(1 / 60.f);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(platform::AudioListener::pause());
  const float gameTime = Time::time();
  // The game's time stands still while the card's own time goes on. After this second and the next
  // 1.5 s the card has been up for about 2.5 s and has closed, although the scale was 0
  // throughout.
  Run(1.0f);
  EXPECT_EQ(Time::time(), gameTime);
  Run(1.5f);
  EXPECT_EQ(Time::timeScale(), 0.5f);
  EXPECT_FALSE(platform::AudioListener::pause());
}

TEST_F(DesktopAdKitTest, PrivacyAcceptedOnceIsRemembered) {
  int accepted = 0;
  kit.ShowPrivacyPolicy([&accepted] { ++accepted; });
  engine.Step(1 / 60.f);
  EXPECT_EQ(accepted, 0);
  ASSERT_TRUE(Button::Press("Ads/Privacy/Accept"));
  // No frame runs between the press and this check, so the callback runs inside the press.
  EXPECT_EQ(accepted, 1);

  // A second kit on the same folder stands for the next start of the game. It finds the acceptance
  // there and calls back inside the call, with no card and no frame needed.
  DesktopAdKit nextStart{folder, out};
  nextStart.ShowPrivacyPolicy([&accepted] { ++accepted; });
  EXPECT_EQ(accepted, 2);
  EXPECT_FALSE(nextStart.CardShown());
}

TEST_F(DesktopAdKitTest, CardsShowTheHouseAdsInTurnAndNeverTheirPlacement) {
  kit.houseAds = [] {
    return std::vector<DesktopAdKit::HouseAd>{{"Parking", "Park it in the bay"},
                                              {"By night", "Drive late"}};
  };
  kit.ShowInterstitial("CareerDayScene_1_1_TaskComplete");
  engine.Step(1 / 60.f);
  EXPECT_EQ(Shown("Parking"), 1);
  EXPECT_EQ(Shown("Park it in the bay"), 1);
  ASSERT_TRUE(Button::Press("Ads/Interstitial/Close"));
  // Interstitials and rewarded videos draw from one rotation: the interstitial took the first ad,
  // this video takes the second, and the third card starts over.
  kit.ShowRewardedVideo("_UnlockCar_Video_Count", [this] { ++rewards; });
  engine.Step(1 / 60.f);
  EXPECT_EQ(Shown("By night"), 1);
  ASSERT_TRUE(Button::Press("Ads/Reward/Close"));
  // Without this wait the next interstitial would fall within the minute after the first and be
  // dropped.
  Run(61.0f);
  kit.ShowInterstitial("DayScene_Pause");
  engine.Step(1 / 60.f);
  EXPECT_EQ(Shown("Parking"), 1) << "from the first again";
  for (const char* placement :
       {"CareerDayScene_1_1_TaskComplete", "_UnlockCar_Video_Count", "DayScene_Pause"}) {
    EXPECT_EQ(Shown(placement), 0);
    EXPECT_EQ(Shown(std::string("Ad: ") + placement), 0);
  }
}

TEST_F(DesktopAdKitTest, ThePrivacyPageIsTextInTheGameThatHoldsTheClockUntilClosed) {
  kit.OpenPrivacyPolicyPage();
  engine.Step(1 / 60.f);
  EXPECT_EQ(Shown(DesktopAdKit::kPrivacyText), 1);
  EXPECT_TRUE(kit.CardShown());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  ASSERT_TRUE(Button::Press("Ads/PrivacyPolicy/Close"));
  engine.Step(1 / 60.f);
  EXPECT_EQ(Shown(DesktopAdKit::kPrivacyText), 0);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The pause shows an interstitial over the pause panel, whose Resume is also the pause key's.
TEST_F(DesktopAdKitTest, EscClosesTheCardOnTopAndNotThePausePanelUnderIt) {
  // Resume can be reached in two ways here: as the cancel button of the navigator and through the
  // shortcut for the pause action. Both are listening while the ad covers the panel.
  platform::uitest::UiTestScene ui;
  ui.AddEventSystem();
  platform::GameObject* hud = ui.AddCanvas("HUD");
  hud->AddComponent<platform::ButtonNavigator>();
  int resumed = 0;
  Button* resume = platform::uitest::UiTestScene::AddButton(
      hud, "Resume", platform::uitest::Centred({400, 80}), resumed);
  resume->isCancel = true;
  auto* pauseKey = hud->AddComponent<platform::ButtonShortcut>();
  pauseKey->action = platform::InputAction::Pause;
  pauseKey->buttons = {resume};
  kit.ShowInterstitial("DayScene_Pause");
  engine.Step(1 / 60.f);
  // The key goes down and up before a frame runs, so the tap has to be noticed although the key is
  // no longer held. The second frame gives a press carried over from the first the chance to reach
  // Resume.
  const auto tap = [this] {
    platform::Input::SetKey(platform::KeyCode::Escape, true);
    platform::Input::SetKey(platform::KeyCode::Escape, false);
    engine.Step(1 / 60.f);
    engine.Step(1 / 60.f);
  };
  tap();
  EXPECT_FALSE(kit.CardShown());
  EXPECT_EQ(resumed, 0) << "the Esc that closed the ad resumes nothing";
  tap();
  // Exactly one: a tap taken by both the navigator and the shortcut would count two.
  EXPECT_EQ(resumed, 1);
}

TEST_F(DesktopAdKitTest, ToastsStackAndLeaveAfterTheirLengthInRealTime) {
  kit.ShowToast("Saved", platform::ToastLength::Short);
  kit.ShowToast("Not enough coins", platform::ToastLength::Long);
  Time::SetTimeScale(0.0f);  // a paused game still shows and ends its toasts
  engine.Step(1 / 60.f);
  EXPECT_EQ(Shown("Saved"), 1);
  EXPECT_EQ(Shown("Not enough coins"), 1);
  Run(DesktopAdKit::kShortToastSeconds + 0.1f);
  EXPECT_EQ(Shown("Saved"), 0);
  EXPECT_EQ(Shown("Not enough coins"), 1);
  // The two runs and the single frame add up to the long length plus a little over 0.1 s, so the
  // long toast has just ended. Its time ran from when it was shown, not from when the short one
  // left.
  Run(DesktopAdKit::kLongToastSeconds - DesktopAdKit::kShortToastSeconds);
  EXPECT_EQ(Shown("Not enough coins"), 0);
}

TEST_F(DesktopAdKitTest, AToastLetsTapsThroughToTheGameBeneath) {
  platform::uitest::UiTestScene ui;
  ui.AddEventSystem();
  int clicks = 0;
  // Where the first toast stands: near the top, in the middle.
  platform::uitest::UiTestScene::AddButton(
      ui.AddCanvas("HUD"), "Start",
      {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {400, 40}, {0, -144}}, clicks);
  kit.ShowToast("Enjoying the ride?", platform::ToastLength::Long);
  engine.Step(1 / 60.f);
  // The toast has to be up before the press, or the press would prove nothing about what lies
  // beneath it.
  ASSERT_EQ(Shown("Enjoying the ride?"), 1);
  EXPECT_TRUE(Button::Press("HUD/Start"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(DesktopAdKitTest, BannerShowsOnceAndHides) {
  kit.ShowBanner();
  kit.ShowBanner();
  engine.Step(1 / 60.f);
  EXPECT_EQ(Shown("Ad: banner"), 1);
  EXPECT_FALSE(kit.CardShown()) << "a banner leaves the game running";
  // One hide is enough after two shows: the calls are not counted against each other.
  kit.HideBanner();
  engine.Step(1 / 60.f);
  EXPECT_EQ(Shown("Ad: banner"), 0);
}

}  // namespace
