// The script of the career level being entered, as the career scene carries it: the points of
// the level's rides in driving order (its own ride first, then the ride whose pickup lies
// nearest its drop), the lines its passengers say, and the story typed at its end, with the
// panels that show them.
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "town/PeopleBuilder.h"
#include "town/TownLayout.h"

namespace busline {

class LevelManager;

class CareerScriptBuilder {
 public:
  // The rides of level layout `layout` in driving order; the first level has one ride, the
  // town's first.
  static std::vector<TownLayout::Ride> Rides(const TownLayout& town, int layout);

  // Fills `script` for the level GameConstants names; its panels go onto `canvas`.
  static void Build(platform::Scene& scene, const TownLayout& town,
                    const PeopleBuilder::Pools& pools, platform::GameObject& canvas,
                    LevelManager& script);
};

}  // namespace busline
