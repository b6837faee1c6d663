#include "ads/HouseAds.h"

#include <cmath>

#include <fmt/format.h>

namespace busline {

namespace {

const char* Called(BusCatalog::Look look) {
  switch (look) {
    case BusCatalog::Look::Coach:
      return "coach";
    case BusCatalog::Look::Articulated:
      return "articulated bus";
    case BusCatalog::Look::Shuttle:
      return "shuttle";
    case BusCatalog::Look::City:
      break;
  }
  return "city bus";
}

}  // namespace

std::vector<platform::DesktopAdKit::HouseAd> HouseAds::For(const BusCatalog& catalog) {
  std::vector<platform::DesktopAdKit::HouseAd> ads = {
      {"Career", "Levels against the clock: pick them up, drop them off, beat the time"},
      {"Parking", "A new yard every visit: find the bay and park the bus in it"},
      {"The town by night",
       "Street lamps, headlights, late passengers: ten rides or two videos open it"},
      {"Free mode", "Ride after ride, no clock: just you, the bus and the town"},
  };
  for (const BusCatalog::Bus& bus : catalog.buses) {
    if (bus.owned) {
      continue;
    }
    ads.push_back(
        {fmt::format("In the garage: the {}", Called(bus.look)),
         fmt::format("{} m, {} km/h: yours for {} coins or {} videos", std::lround(bus.body.length),
                     std::lround(bus.engine.maxspeed), bus.price, bus.videosToUnlock)});
  }
  return ads;
}

}  // namespace busline
