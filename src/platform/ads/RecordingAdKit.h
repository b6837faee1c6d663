// An advertising kit for tests: records every request and answers as its switches say.
#pragma once

#include <string>
#include <vector>

#include "platform/ads/AdKit.h"

namespace platform {

class RecordingAdKit : public AdKit {
 public:
  struct Call {
    std::string kind;  // "Banner", "HideBanner", "Interstitial", "RewardedVideo", "GameData",
                       // "Toast", "LongToast", "PrivacyPolicy", "PrivacyPage", "Review"
    std::string text;  // placement name or toast message
    std::vector<std::string> data;
  };

  bool rewardedVideosAvailable = true;
  bool watchVideosToEnd = true;  // false: the player closes each video early
  bool privacyAccepted = true;
  std::vector<Call> calls;

  void ShowBanner() override { calls.push_back({"Banner", {}, {}}); }
  void HideBanner() override { calls.push_back({"HideBanner", {}, {}}); }
  void ShowInterstitial(std::string_view placement) override;
  bool IsRewardedVideoAvailable() const override { return rewardedVideosAvailable; }
  void ShowRewardedVideo(std::string_view placement, std::function<void()> onRewardEarned) override;
  void SendGameDataEvent(const std::vector<std::string>& data) override;
  void ShowToast(std::string_view message, ToastLength length) override;
  void ShowPrivacyPolicy(std::function<void()> onAccepted) override;
  void OpenPrivacyPolicyPage() override { calls.push_back({"PrivacyPage", {}, {}}); }
  void RequestReview() override { calls.push_back({"Review", {}, {}}); }

  std::vector<Call> Of(std::string_view kind) const;
  // Calls of one kind, optionally only those with one placement or text.
  int Count(std::string_view kind, std::string_view text = {}) const;
};

}  // namespace platform
