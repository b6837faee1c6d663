// The reward-video and privacy buttons against the recording ad kit.
#include "ads/RewardedAdAdapter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/PrivacyPolicyBtn.h"
#include "platform/core/GameObject.h"
#include "support/GameFixture.h"

namespace busline {
namespace {

// Reports the reward only when the test says the video has ended, as a real network does.
class DeferredRewardKit : public platform::RecordingAdKit {
 public:
  // Empty until a video is asked for; the test calls it to end the video.
  std::function<void()> pendingReward;

  void ShowRewardedVideo(std::string_view placement,
                         std::function<void()> onRewardEarned) override {
    // This override replaces the recording method, so it must log the call itself for the counts
    // to work.
    calls.push_back({"RewardedVideo", std::string(placement), {}});
    pendingReward = std::move(onRewardEarned);
  }
};

class RewardedAdAdapterTest : public testsupport::GameFixture {
 protected:
  std::vector<std::string> ran;

  RewardedAdAdapter* AddAdapter(std::vector<std::string> actions) {
    auto* adapter = platform::GameObject::Create("NightModeBtn")->AddComponent<RewardedAdAdapter>();
    adapter->PlacementName = "_Menu_NightMode";
    for (std::string& action : actions) {
      // The name is captured by value, as the list is gone when the action runs.
      adapter->OnRewardComplete.Subscribe([this, action] { ran.push_back(action); });
    }
    return adapter;
  }
};

TEST_F(RewardedAdAdapterTest, AWatchedVideoRunsEveryActionInOrder) {
  AddAdapter({"unlock", "redraw"})->CallRewardedAd();
  EXPECT_EQ(ads.Count("RewardedVideo", "_Menu_NightMode"), 1);
  EXPECT_EQ(ran, (std::vector<std::string>{"unlock", "redraw"}));
}

// The request is still counted, which shows that the video was asked for and only the reward was
// withheld.
TEST_F(RewardedAdAdapterTest, AVideoClosedEarlyRunsNothing) {
  ads.watchVideosToEnd = false;
  AddAdapter({"unlock"})->CallRewardedAd();
  EXPECT_EQ(ads.Count("RewardedVideo", "_Menu_NightMode"), 1);
  EXPECT_TRUE(ran.empty());
}

TEST_F(RewardedAdAdapterTest, AnAdapterWithoutActionsStillAsksForTheVideo) {
  AddAdapter({})->CallRewardedAd();
  EXPECT_EQ(ads.Count("RewardedVideo", "_Menu_NightMode"), 1);
}

// The kit still holds the callback after the adapter is destroyed, so running it must not reach
// the adapter or its actions.
TEST_F(RewardedAdAdapterTest, ARewardReportedAfterTheButtonIsGoneRunsNothing) {
  DeferredRewardKit kit;
  platform::AdKit::Install(&kit);
  RewardedAdAdapter* adapter = AddAdapter({"unlock"});
  adapter->CallRewardedAd();
  platform::Object::Destroy(&adapter->gameObject());
  engine.Step(kFrame);

  // Calling an empty function would throw, so the test stops here if no callback was kept.
  ASSERT_TRUE(kit.pendingReward);
  kit.pendingReward();
  EXPECT_TRUE(ran.empty());
  // The local kit dies with this test, so the fixture's kit takes its place first.
  platform::AdKit::Install(&ads);
}

TEST_F(RewardedAdAdapterTest, ThePrivacyButtonOpensTheKitsPage) {
  platform::GameObject::Create("Privacy")->AddComponent<PrivacyPolicyBtn>()->VisitWebsite();
  EXPECT_EQ(ads.Count("PrivacyPage"), 1);
}

}  // namespace
}  // namespace busline
