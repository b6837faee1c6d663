// The button that opens the ad kit's privacy-policy page.
#pragma once

#include "platform/core/Component.h"

namespace busline {

class PrivacyPolicyBtn : public platform::Component {
 public:
  void VisitWebsite();
};

}  // namespace busline
