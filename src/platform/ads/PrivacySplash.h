// The advertising kit's step of the splash scene: before its first frame it asks the kit for the
// privacy-policy step and, once the player has accepted, calls the scene's callback.
#pragma once

#include "platform/ads/SplashCallback.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class PrivacySplash : public Component {
 public:
  Ref<SplashCallback> callback;  // set by the scene builder: a component of the same scene

 protected:
  void Start() override;
};

}  // namespace platform
