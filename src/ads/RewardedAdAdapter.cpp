#include "ads/RewardedAdAdapter.h"

#include "platform/ads/AdKit.h"
#include "platform/core/Ref.h"

namespace busline {

void RewardedAdAdapter::CallRewardedAd() {
  // The kit may report the reward after a scene load has removed this button.
  platform::AdKit::Get().ShowRewardedVideo(PlacementName,
                                           [self = platform::Ref<RewardedAdAdapter>(this)] {
                                             if (RewardedAdAdapter* adapter = self.Get()) {
                                               adapter->OnRewardComplete.Invoke();
                                             }
                                           });
}

}  // namespace busline
