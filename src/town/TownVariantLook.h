// Everything a town variant changes in the driving scenes' town, in one value that the scene's
// recipe takes once from the variant: the light, which windows, lamps and signs glow, and how
// many cars and walkers are about. A new variant is one more entry here and in the scene table.
#pragma once

#include "platform/core/SceneLighting.h"
#include "state/SceneTable.h"
#include "town/TrafficBuilder.h"

namespace busline {

struct TownVariantLook {
  platform::SceneLighting lighting;
  bool litWindows = false;  // a share of the buildings' windows lit
  bool lampsLit = false;    // the bulbs glow and every lamp post lights the street
  bool signsGlow = false;   // the bus-stop signs light up
  TrafficDensity traffic;

  static const TownVariantLook& Of(TownVariant variant);
};

}  // namespace busline
