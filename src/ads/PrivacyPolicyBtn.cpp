/*
 * Passes the request straight on to the current ad kit.
 */
#include "ads/PrivacyPolicyBtn.h"

#include "platform/ads/AdKit.h"

namespace busline {

void PrivacyPolicyBtn::VisitWebsite() {
  platform::AdKit::Get().OpenPrivacyPolicyPage();
}

}  // namespace busline
