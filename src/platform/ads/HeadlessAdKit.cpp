/*
 * Logs requests instead of showing them and posts callbacks to the engine, so a callback does not
 * run inside the call that passed it.
 */
#include "platform/ads/HeadlessAdKit.h"

#include <spdlog/spdlog.h>

#include "platform/core/Engine.h"

namespace platform {

HeadlessAdKit::HeadlessAdKit(const std::filesystem::path& analyticsFile, std::ostream& out)
    : analytics(analyticsFile, out) {}

void HeadlessAdKit::ShowInterstitial(std::string_view placement) {
  spdlog::debug("interstitial {}", placement);
}

void HeadlessAdKit::ShowRewardedVideo(std::string_view placement,
                                      std::function<void()> onRewardEarned) {
  spdlog::debug("reward video {}", placement);
  // With videos switched off the request is still logged, but its callback is dropped.
  if (rewardedVideosAvailable && onRewardEarned) {
    Engine::Current().Post(std::move(onRewardEarned));
  }
}

void HeadlessAdKit::SendGameDataEvent(const std::vector<std::string>& data) {
  analytics.Append(data);
}

void HeadlessAdKit::ShowToast(std::string_view message, ToastLength) {
  spdlog::info("toast: {}", message);
}

// Each call counts as accepted, and nothing is stored between runs.
void HeadlessAdKit::ShowPrivacyPolicy(std::function<void()> onAccepted) {
  if (onAccepted) {
    Engine::Current().Post(std::move(onAccepted));
  }
}

}  // namespace platform
