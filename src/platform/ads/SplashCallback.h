// Base of the splash scene's component that the advertising kit calls once the player has
// accepted the privacy policy (the kit's splash step, PrivacySplash, holds it).
#pragma once

#include "platform/core/Component.h"

namespace platform {

class SplashCallback : public Component {
 public:
  virtual void OnPolicyAccepted() = 0;
};

}  // namespace platform
