// The advertising kit of the desktop game, where no ad network exists: its cards are UI objects on
// its own top canvas, timed in real time, and pause the game's clock and audio while they are up.
// An interstitial or a reward video shows one of the game's own house ads in turn (the placement
// it was asked for goes to the debug log), and the privacy page is a card of text.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ads/AdKit.h"
#include "platform/ads/AnalyticsLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/text/Tr.h"

namespace platform {

class Button;
class Text;

class DesktopAdKit : public AdKit {
 public:
  static constexpr float kInterstitialSeconds = 2.0f;
  static constexpr float kInterstitialSpacingSeconds = 60.0f;
  static constexpr float kRewardSeconds = 5.0f;
  static constexpr float kShortToastSeconds = 2.0f;
  static constexpr float kLongToastSeconds = 3.5f;

  // `dataFolder` holds analytics.jsonl and the privacy-accepted mark; `out` is kept by the caller
  // and outlives the kit.
  DesktopAdKit(const std::filesystem::path& dataFolder, std::ostream& out);
  ~DesktopAdKit() override;
  DesktopAdKit(const DesktopAdKit&) = delete;
  DesktopAdKit& operator=(const DesktopAdKit&) = delete;

  // What a card advertises: a heading and a line under it.
  struct HouseAd {
    std::string title;
    std::string message;
  };
  static constexpr const char* kPrivacyText = TrNoop(
      "This desktop game keeps your progress and its play statistics (analytics.jsonl) in its "
      "data folder on this computer. Its ads are the game's own test ads: nothing is sent over "
      "the network, and no one else sees what you play.");

  bool rewardedVideosAvailable = true;
  // Shown one after the other, from the first again after the last; a plain heading without any.
  // Written when a card shows, so that they read in the language chosen by then.
  std::function<std::vector<HouseAd>()> houseAds;

  void ShowBanner() override;
  void HideBanner() override;
  // Dropped while another card is up or within the spacing after the last interstitial.
  void ShowInterstitial(std::string_view placement) override;
  bool IsRewardedVideoAvailable() const override { return rewardedVideosAvailable; }
  void ShowRewardedVideo(std::string_view placement, std::function<void()> onRewardEarned) override;
  void SendGameDataEvent(const std::vector<std::string>& data) override;
  void ShowToast(std::string_view message, ToastLength length) override;
  void ShowPrivacyPolicy(std::function<void()> onAccepted) override;
  void OpenPrivacyPolicyPage() override;
  void RequestReview() override;

  // Whether a card that takes the screen (interstitial, reward video, privacy step or page) is up.
  bool CardShown() const;
  // Advances the cards by real seconds; the kit's hidden component calls it every frame.
  void Tick(float realSeconds);

 private:
  class Clock;
  struct TimedCard {
    Ref<GameObject> object;
    float remaining = 0.0f;
  };

  GameObject& Root();
  GameObject& MakeCard(const std::string& name, const HouseAd& content);
  // The next house ad, on a card named `name`.
  GameObject& AdCard(const std::string& name, std::string_view placement);
  Button& AddButton(GameObject& card, const std::string& name, const std::string& label,
                    std::function<void()> action);
  void CloseInterstitial();
  void CloseReward(bool earned);
  void AcceptPrivacy();
  void ClosePrivacyPage();
  void AddToast(std::string_view message, float seconds);
  // Pauses the clock and audio when the first card comes up and restores them when the last goes.
  void UpdatePause();

  AnalyticsLog analytics;
  std::filesystem::path privacyMark;
  Ref<GameObject> root;
  Ref<Clock> clock;
  double realTime = 0.0;
  std::optional<double> lastInterstitialAt;
  TimedCard interstitial;
  TimedCard reward;
  Text* countdown = nullptr;  // on the reward card, destroyed with it
  std::function<void()> onRewardEarned;
  Ref<GameObject> privacy;
  Ref<GameObject> privacyPage;
  std::size_t nextHouseAd = 0;
  std::function<void()> onPrivacyAccepted;
  Ref<GameObject> banner;
  std::vector<TimedCard> toasts;
  bool paused = false;
  float savedTimeScale = 1.0f;
  bool savedAudioPause = false;
};

}  // namespace platform
