/*
 * Appends each request to `calls` as a kind, a text and a data list, which Of and Count then
 * search. Callbacks run inside the call itself, and only if the kit's switches allow it, so a test
 * sees their effects as soon as the call returns.
 */
#include "platform/ads/RecordingAdKit.h"

#include <algorithm>

namespace platform {

void RecordingAdKit::ShowInterstitial(std::string_view placement) {
  calls.push_back({"Interstitial", std::string(placement), {}});
}

void RecordingAdKit::ShowRewardedVideo(std::string_view placement,
                                       std::function<void()> onRewardEarned) {
  // Recorded before the callback runs, so requests made by the callback come later in the list.
  calls.push_back({"RewardedVideo", std::string(placement), {}});
  if (rewardedVideosAvailable && watchVideosToEnd && onRewardEarned) {
    onRewardEarned();
  }
}

void RecordingAdKit::SendGameDataEvent(const std::vector<std::string>& data) {
  calls.push_back({"GameData", {}, data});
}

void RecordingAdKit::ShowToast(std::string_view message, ToastLength length) {
  calls.push_back({length == ToastLength::Long ? "LongToast" : "Toast", std::string(message), {}});
}

void RecordingAdKit::ShowPrivacyPolicy(std::function<void()> onAccepted) {
  calls.push_back({"PrivacyPolicy", {}, {}});
  if (privacyAccepted && onAccepted) {
    onAccepted();
  }
}

std::vector<RecordingAdKit::Call> RecordingAdKit::Of(std::string_view kind) const {
  std::vector<Call> matching;
  std::copy_if(calls.begin(), calls.end(), std::back_inserter(matching),
               [&](const Call& call) { return call.kind == kind; });
  return matching;
}

int RecordingAdKit::Count(std::string_view kind, std::string_view text) const {
  // An empty text matches every call of the kind; with a text given, the whole text must be equal.
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& call) {
    return call.kind == kind && (text.empty() || call.text == text);
  }));
}

}  // namespace platform
