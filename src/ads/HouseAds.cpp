/*
 * Builds the list of test ads from the game's own texts: four fixed ones for the modes, then one
 * for each bus in the catalogue that is not marked owned. The texts are translated on each call,
 * so the list is in the language in use at that moment.
 */
#include "ads/HouseAds.h"
#include "platform/text/Number.h"
#include "platform/text/Tr.h"

#include <cmath>

#include <fmt/format.h>

namespace busline {

namespace {

using platform::Number;
using platform::Tr;
using platform::TrN;

// A whole heading per bus, so that a translator can put the article where the language wants it.
std::string Heading(BusCatalog::Look look) {
  switch (look) {
    case BusCatalog::Look::Coach:
      return Tr("In the garage: the coach");
    case BusCatalog::Look::Articulated:
      return Tr("In the garage: the articulated bus");
    case BusCatalog::Look::Shuttle:
      return Tr("In the garage: the shuttle");
    // The city bus leaves the switch for the final return, which also gives a heading to a value
    // outside the enumerators.
    case BusCatalog::Look::City:
      break;
  }
  return Tr("In the garage: the city bus");
}

}  // namespace

std::vector<platform::DesktopAdKit::HouseAd> HouseAds::For(const BusCatalog& catalog) {
  std::vector<platform::DesktopAdKit::HouseAd> ads = {
      {Tr("Career"), Tr("Levels against the clock: pick them up, drop them off, beat the time")},
      {Tr("Parking"), Tr("A new yard every visit: find the bay and park the bus in it")},
      {Tr("The town by night"),
       Tr("Street lamps, headlights, late passengers: ten rides or two videos open it")},
      {Tr("Free mode"), Tr("Ride after ride, no clock: just you, the bus and the town")},
  };
  for (const BusCatalog::Bus& bus : catalog.buses) {
    if (bus.owned) {
      continue;
    }
    // The count of videos picks the singular or plural text and also fills the last placeholder,
    // so the two agree. The top speed is rounded to a whole number: 79.6 shows as 80.
    ads.push_back(
        {Heading(bus.look),
         TrN("{} m, {} km/h: yours for {} coins or {} video",
             "{} m, {} km/h: yours for {} coins or {} videos", bus.videosToUnlock,
             Number::Decimal(bus.body.length, 1), Number::Whole(std::lround(bus.engine.maxspeed)),
             Number::Whole(bus.price), Number::Whole(bus.videosToUnlock))});
  }
  return ads;
}

}  // namespace busline
