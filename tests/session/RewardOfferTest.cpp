// The free-mode reward offer: every 40 seconds of play after it was last closed, the panel's
// buttons, and the offer put away by a completed ride.
#include "session/RewardedAdScenario.h"

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "session/SessionFixture.h"

namespace busline {
namespace {

class RewardOfferTest : public testsupport::SessionFixture {
 protected:
  void SetUp() override {
    testsupport::SessionSetup freeMode;
    freeMode.scene = "FreeMode";
    freeMode.completedRides = 3;
    Start(freeMode);
    panel = platform::GameObject::Create("RewardOffer");
    panel->SetActive(false);
    platform::GameObject* object = platform::GameObject::Create("RewardedAdScenario");
    object->SetActive(false);
    offer = object->AddComponent<RewardedAdScenario>();
    offer->rewardedScenarioPanel = panel;
    offer->rewardEarned.Subscribe([this] { ++rewards; });
    object->SetActive(true);
    engine.Step(kFrame);  // its Start: the first countdown begins
  }

  bool Offered() const { return panel->activeSelf(); }

  platform::GameObject* panel = nullptr;
  RewardedAdScenario* offer = nullptr;
  int rewards = 0;
};

TEST_F(RewardOfferTest, OfferedFortySecondsAfterTheStartAndAfterEachClose) {
  RunGameTime(39.9f);
  EXPECT_FALSE(Offered());
  RunGameTime(0.1f);
  ASSERT_TRUE(Offered());

  RunGameTime(30.0f);  // the panel waits; the next countdown starts when it closes
  offer->CancelRewarded();
  EXPECT_FALSE(Offered());
  EXPECT_EQ(ads.Count("Interstitial", "_FreeMode_Coins"), 1);
  RunGameTime(39.9f);
  EXPECT_FALSE(Offered());
  RunGameTime(0.1f);
  EXPECT_TRUE(Offered());

  // A paused game holds the countdown.
  offer->HideRewardedPanel();
  platform::Time::SetTimeScale(0.0f);
  for (int frame = 0; frame < 3000; ++frame) {
    engine.Step(kFrame);
  }
  platform::Time::SetTimeScale(1.0f);
  EXPECT_FALSE(Offered());
  EXPECT_EQ(ads.Count("Interstitial", "_FreeMode_Coins"), 1);
}

TEST_F(RewardOfferTest, AVideoWatchedToItsEndPaysAndRestartsWithoutAnInterstitial) {
  RunGameTime(40.0f);
  ads.watchVideosToEnd = false;
  offer->RewardedAdShowOnFreeMode();
  EXPECT_TRUE(Offered());  // closed early: nothing happens
  EXPECT_EQ(rewards, 0);

  ads.watchVideosToEnd = true;
  offer->RewardedAdShowOnFreeMode();
  EXPECT_FALSE(Offered());
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(ads.Count("RewardedVideo", "_RewardTimer"), 2);
  offer->CancelRewarded();  // counted as watched: still no interstitial
  EXPECT_EQ(ads.Count("Interstitial", "_FreeMode_Coins"), 0);
  RunGameTime(40.0f);
  EXPECT_TRUE(Offered());
}

TEST_F(RewardOfferTest, ACompletedRideClosesTheOfferForTheRestOfTheScene) {
  RunGameTime(40.0f);
  ASSERT_TRUE(Offered());
  manager->LevelSuccess();
  EXPECT_FALSE(Offered());
  RunGameTime(100.0f);
  EXPECT_FALSE(Offered());
}

}  // namespace
}  // namespace busline
