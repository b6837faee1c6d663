#include "platform/ads/PrivacySplash.h"

#include "platform/ads/AdKit.h"

namespace platform {

void PrivacySplash::Start() {
  // The acceptance may come long after, from a card kept across loads: the scene may be gone.
  AdKit::Get().ShowPrivacyPolicy([callback = callback] {
    if (SplashCallback* live = callback.Get()) {
      live->OnPolicyAccepted();
    }
  });
}

}  // namespace platform
