// The desktop's test ads advertise the game itself: its modes, and the buses the garage sells
// with what they cost, so that an ad break shows the player something to play for.
#pragma once

#include <vector>

#include "platform/ads/DesktopAdKit.h"
#include "state/BusCatalog.h"

namespace busline {

class HouseAds {
 public:
  // The modes first, then every bus a new player does not own, in the garage's order.
  static std::vector<platform::DesktopAdKit::HouseAd> For(const BusCatalog& catalog);
};

}  // namespace busline
