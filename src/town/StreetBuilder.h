// The static town of the driving scenes: ground, roads and fuel lots (drawn, driven on and baked
// into the navigation mesh), the districts' buildings, the street scene (pavements, crossings,
// trees, parks, bus stops), the street lamps, the town's wall and the two stations, lit as the
// variant's look says (by night the moonlight, lit windows and a lit lamp on every post).
// Everything static that is only drawn is merged by look into a few meshes under "Townscape".
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshSurface.h"
#include "town/TownLayout.h"
#include "town/TownVariantLook.h"

namespace busline {

class StreetBuilder {
 public:
  struct Streets {
    platform::GameObject* environment = nullptr;
    platform::Transform* northStation = nullptr;
    platform::Transform* southStation = nullptr;
    platform::NavMeshSurface* navigation = nullptr;  // baked once everything else is built
  };

  static Streets Build(platform::Scene& scene, const TownLayout& town,
                       const TownVariantLook& look = TownVariantLook::Of(TownVariant::kDay));
  // Where the lamp posts stand: along every block's sidewalks, clear of the fuel lots. Each
  // pose faces the road the lamp hangs over.
  static std::vector<TownLayout::Pose> LampPoses(const TownLayout& town);

  // The road surface as rectangles that do not overlap: the east-west roads whole, the
  // north-south roads between them.
  static std::vector<TownLayout::Area> RoadAreas(const TownLayout::Grid& grid);
  // What is left of `area` once `cut` is taken out of it: up to four rectangles.
  static std::vector<TownLayout::Area> Subtract(const TownLayout::Area& area,
                                                const TownLayout::Area& cut);
};

}  // namespace busline
