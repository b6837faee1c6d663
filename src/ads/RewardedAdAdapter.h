// Lets any button ask for a reward video under a designer-set placement and run designer-set
// actions once the reward is earned.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace busline {

class RewardedAdAdapter : public platform::Component {
 public:
  std::string PlacementName;
  platform::Event<> OnRewardComplete;

  // The actions run only for a video watched to its end, and not once this button is gone.
  void CallRewardedAd();
};

}  // namespace busline
