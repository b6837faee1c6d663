// Peoples a driving scene's town: the cars on their lane loops and the walkers on the pavements
// and crossings, zone by zone, each zone sending its own out while the bus is inside it; and the
// doors at the stops.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "town/TownLayout.h"
#include "traffic/Movement.h"
#include "traffic/OpenDoor.h"
#include "traffic/SetAIPath.h"

namespace busline {

// How many go round each loop (by day some 25 cars and 40 walkers move within 150 m of the bus),
// and whether the cars drive with their lights on. The town's variant chooses it.
struct TrafficDensity {
  int carsPerBlock = 3;
  int walkersPerBlock = 4;
  int walkersPerCrossing = 2;
  bool headlights = false;
};

class TrafficBuilder {
 public:
  using Density = TrafficDensity;

  struct Traffic {
    std::vector<platform::Ref<SetAIPath>> zones;
    std::vector<platform::Ref<Movement>> cars;
    std::vector<platform::Ref<Movement>> walkers;
    std::vector<platform::Ref<OpenDoor>> doors;  // at the stops, opening as the bus pulls in
  };

  // The layers of the traffic and of its zones, which ignore each other: a zone only waits for
  // the bus, and a town full of cars inside it would cost a pair each. The volumes movers carry
  // (SceneObjects::kMoverVolumeLayer) pass over the zones and the town's fixed colliders.
  static constexpr int kTrafficLayer = 10;
  static constexpr int kZoneLayer = 11;
  static void DefineLayers();

  // An inactive walker in the `serial`-th outfit, under `parent` (none: at the scene's root): a
  // figure with its mover, its gait, its fall and a look-out for the bus.
  static Movement& Walker(platform::Scene& scene, std::string name, platform::Transform* parent,
                          int serial);
  static Traffic Build(platform::Scene& scene, const TownLayout& town, const Density& density);
};

}  // namespace busline
