#include "platform/ads/HeadlessAdKit.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace platform {

HeadlessAdKit::HeadlessAdKit(const std::filesystem::path& analyticsFile, std::ostream& output)
    : out(&output) {
  std::error_code ignored;  // a failure shows when the file is opened
  std::filesystem::create_directories(analyticsFile.parent_path(), ignored);
  analytics.open(analyticsFile, std::ios::app);
  if (!analytics) {
    spdlog::error("cannot append analytics to {}; events are printed only", analyticsFile.string());
  }
}

void HeadlessAdKit::ShowInterstitial(std::string_view placement) {
  spdlog::debug("interstitial {}", placement);
}

void HeadlessAdKit::ShowRewardedVideo(std::string_view placement,
                                      std::function<void()> onRewardEarned) {
  spdlog::debug("reward video {}", placement);
  if (rewardedVideosAvailable && onRewardEarned) {
    Engine::Current().Post(std::move(onRewardEarned));
  }
}

void HeadlessAdKit::SendGameDataEvent(const std::vector<std::string>& data) {
  const std::string line = nlohmann::json(data).dump();
  *out << "analytics " << line << '\n';
  if (analytics) {
    analytics << line << '\n';
    analytics.flush();
  }
}

void HeadlessAdKit::ShowToast(std::string_view message, ToastLength) {
  spdlog::info("toast: {}", message);
}

void HeadlessAdKit::ShowPrivacyPolicy(std::function<void()> onAccepted) {
  if (onAccepted) {
    Engine::Current().Post(std::move(onAccepted));
  }
}

}  // namespace platform
