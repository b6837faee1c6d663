// What the game asks of an advertising, analytics and rating service. The installed kit is the
// desktop test-ads one in the app and a recording one in tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ToastLength { Short, Long };

struct AdUnitIds {
  std::string banner;
  std::string mrec;
  std::string interstitial;
  std::string rewarded;
  bool operator==(const AdUnitIds&) const = default;
};

class AdKit {
 public:
  virtual ~AdKit() = default;

  // The kit is kept by whoever installs it (the app or a test fixture); nullptr uninstalls.
  static void Install(AdKit* kit);
  static AdKit& Get();
  static bool Installed() { return installed != nullptr; }

  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  // Dropped without notice when no interstitial is ready.
  virtual void ShowInterstitial(std::string_view placement) = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  // `onRewardEarned` runs on the main thread once the video was watched to its end, never
  // otherwise.
  virtual void ShowRewardedVideo(std::string_view placement,
                                 std::function<void()> onRewardEarned) = 0;
  // An analytics custom event of the game-data kind: a list of strings.
  virtual void SendGameDataEvent(const std::vector<std::string>& data) = 0;
  virtual void ShowToast(std::string_view message, ToastLength length) = 0;
  // The first-run privacy step; `onAccepted` runs once the player accepted (at once when that
  // happened on an earlier run).
  virtual void ShowPrivacyPolicy(std::function<void()> onAccepted) = 0;
  virtual void OpenPrivacyPolicyPage() = 0;
  virtual void RequestReview() = 0;

  // The four ad-unit identifier settings.
  void SetBannerId(std::string id) { units.banner = std::move(id); }
  void SetMrecId(std::string id) { units.mrec = std::move(id); }
  void SetInterstitialId(std::string id) { units.interstitial = std::move(id); }
  void SetRewardedId(std::string id) { units.rewarded = std::move(id); }
  const AdUnitIds& unitIds() const { return units; }

 private:
  AdUnitIds units;
  static inline AdKit* installed = nullptr;
};

}  // namespace platform
