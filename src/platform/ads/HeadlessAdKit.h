// The advertising kit of a run without a window: nothing is shown, reward videos count as
// watched (unless switched off), and every analytics event is printed and appended as one JSON
// array per line to a log file, so a run can be checked afterwards.
#pragma once

#include <filesystem>
#include <ostream>

#include "platform/ads/AdKit.h"
#include "platform/ads/AnalyticsLog.h"

namespace platform {

class HeadlessAdKit : public AdKit {
 public:
  // `out` is kept by the caller and outlives the kit.
  HeadlessAdKit(const std::filesystem::path& analyticsFile, std::ostream& out);

  bool rewardedVideosAvailable = true;

  void ShowBanner() override {}
  void HideBanner() override {}
  void ShowInterstitial(std::string_view placement) override;
  bool IsRewardedVideoAvailable() const override { return rewardedVideosAvailable; }
  // The reward arrives on the main thread in the next frame, as a real kit's callback does.
  void ShowRewardedVideo(std::string_view placement, std::function<void()> onRewardEarned) override;
  void SendGameDataEvent(const std::vector<std::string>& data) override;
  void ShowToast(std::string_view message, ToastLength length) override;
  void ShowPrivacyPolicy(std::function<void()> onAccepted) override;
  void OpenPrivacyPolicyPage() override {}
  void RequestReview() override {}

 private:
  AnalyticsLog analytics;
};

}  // namespace platform
