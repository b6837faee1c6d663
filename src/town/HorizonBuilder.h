// What the town's edge looks out on: a ring of hills all round and the towers of a city beyond
// them, far off and hazed by the fog. Each is one small mesh drawn at a large scale, so that the
// renderer, which cuts wide meshes into cells, draws each in one go; neither collides or casts
// a shadow.
#pragma once

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "town/TownLayout.h"
#include "town/TownVariantLook.h"

namespace busline {

class HorizonBuilder {
 public:
  static void Build(platform::Scene& scene, platform::Transform& parent, const TownLayout& town,
                    const TownVariantLook& look);
};

}  // namespace busline
