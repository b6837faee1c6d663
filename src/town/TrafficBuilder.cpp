/*
 * Fills the town with cars and walkers. Build takes the zones that TrafficRoutes generates from
 * the road grid and makes a ZoneBuild for each, which turns every loop into closely spaced points,
 * sets movers at starts spread along them and enlists each mover, with a path of its own, in the
 * zone's SetAIPath. All zones append to one Traffic value, whose running sizes number the movers,
 * so looks keep cycling from one zone to the next. Movers are made inactive. The layers given to
 * objects here get their names and collision rules from DefineLayers, which Build does not call.
 */
#include "town/TrafficBuilder.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "town/DoorBuilder.h"
#include "town/PeopleBuilder.h"
#include "town/SceneObjects.h"
#include "town/StaticBatch.h"
#include "town/TrafficCarBuilder.h"
#include "town/TrafficRoutes.h"
#include "town/WalkerFigure.h"
#include "traffic/BusLookOut.h"
#include "traffic/Dead.h"
#include "traffic/NearTheBus.h"
#include "traffic/StopAI.h"
#include "traffic/Waypoint.h"

namespace busline {

namespace {

using Loop = TrafficRoutes::Loop;

constexpr float kPointSpacing = 8.0f;  // metres between path points, where movers may start
constexpr float kZoneHeight = 8.0f;
constexpr float kCarSpeeds[] = {7.0f, 8.0f, 9.0f};  // m/s, by loop in turn
constexpr float kWalkerSpeeds[] = {1.1f, 1.3f, 1.5f, 1.2f, 1.4f};
// Deep enough that a walker stops short of a passing bus's swinging tail.
constexpr glm::vec3 kWalkerLookOut{1.0f, 1.2f, 1.5f};
constexpr const char* kOutfits[] = {"Female", "Male", "Companion"};

// A loop with no stretch longer than the spacing, so that movers can start anywhere along it.
Loop Densify(const Loop& loop) {
  Loop dense;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const glm::vec3 a = loop[i];
    const glm::vec3 b = loop[(i + 1) % loop.size()];
    // A stretch is cut into equal pieces of at most 8 m: 20 m gives ceil(20 / 8) = 3 pieces, with
    // points at 0, 6.67 and 13.33 m. Its far end is left out because the next stretch begins
    // there. Two equal points in a row still give one piece, so the division below never meets a
    // zero.
    const int pieces =
        std::max(1, static_cast<int>(std::ceil(glm::distance(a, b) / kPointSpacing)));
    for (int piece = 0; piece < pieces; ++piece) {
      dense.push_back(a + (b - a) * (static_cast<float>(piece) / static_cast<float>(pieces)));
    }
  }
  return dense;
}

// The indices of `count` points spread evenly along the loop.
std::vector<int> Spread(const Loop& loop, int count) {
  std::vector<float> along{0.0f};
  for (std::size_t i = 1; i < loop.size(); ++i) {
    along.push_back(along.back() + glm::distance(loop[i - 1], loop[i]));
  }
  const float length = TrafficRoutes::Length(loop);
  std::vector<int> starts;
  std::size_t point = 0;
  for (int k = 0; k < count; ++k) {
    // Starts are rounded down to the last point at or before the wanted distance. On an 80 m loop
    // with points 8 m apart, three movers want 0, 26.7 and 53.3 m and get points 0, 3 and 6.
    // `point` carries over between movers because the wanted distances only rise. With more movers
    // than points, some share a start.
    const float wanted = length * static_cast<float>(k) / static_cast<float>(count);
    while (point + 1 < loop.size() && along[point + 1] <= wanted) {
      ++point;
    }
    starts.push_back(static_cast<int>(point));
  }
  return starts;
}

// Reaches the subtree as it stands at the call: children added later are missed, and a layer given
// to a child earlier is overwritten.
void PutOnTrafficLayer(platform::GameObject& object) {
  object.layer = TrafficBuilder::kTrafficLayer;
  for (platform::Transform* child : object.transform().Children()) {
    PutOnTrafficLayer(child->gameObject());
  }
}

// Builds one zone: its trigger volume, its SetAIPath and the movers enlisted there. It holds
// references to the caller's scene and Traffic, so it must not outlive them.
class ZoneBuild {
 public:
  ZoneBuild(platform::Scene& into, platform::Transform& root, TrafficBuilder::Traffic& built,
            const TrafficRoutes::Zone& routes, int zoneNumber, bool lit)
      : scene(into), traffic(built), number(zoneNumber), headlights(lit) {
    const TownLayout::Area& area = routes.area;
    platform::GameObject* object = SceneObjects::Place(
        scene, fmt::format("TrafficZone{}", number),
        {{(area.x0 + area.x1) / 2.0f, 0.0f, (area.z0 + area.z1) / 2.0f}, 0.0f}, &root);
    object->layer = TrafficBuilder::kZoneLayer;
    SceneObjects::AddVolume(*object, {area.x1 - area.x0, kZoneHeight, area.z1 - area.z0}, true);
    zone = object->AddComponent<SetAIPath>();
    object->AddComponent<NearTheBus>()->zone = zone;
    traffic.zones.emplace_back(zone);
    paths = &SceneObjects::Create(scene, "Paths", &object->transform())->transform();
  }

  // Movers stand at the scene's root: each of their steps reads and writes their world pose, which
  // under a parent costs a walk up the tree.
  void AddCars(const Loop& lane, int count) {
    // Chosen once per loop, so that cars sharing a lane do not catch each other up by speed alone.
    // A fourth lane in the zone starts again at 7 m/s.
    const float speed = kCarSpeeds[cars++ % std::size(kCarSpeeds)];
    const Loop dense = Densify(lane);
    const std::vector<platform::Transform*> points = PlacePoints(dense);
    for (const int start : Spread(dense, count)) {
      platform::GameObject* car = TrafficCarBuilder::Build(
          scene, fmt::format("Car{}_{}", number, traffic.cars.size()), nullptr,
          static_cast<int>(traffic.cars.size()), speed, headlights);
      PutOnTrafficLayer(*car);
      // Must follow the call above, which puts the whole car on the traffic layer, look-out
      // included.
      car->GetComponentInChildren<StopAI>(true)->gameObject().layer =
          SceneObjects::kMoverVolumeLayer;
      auto* mover = car->GetComponent<Movement>();
      Enlist(points, start, *mover);
      traffic.cars.emplace_back(mover);
    }
  }

  void AddWalkers(const Loop& walk, int count) {
    const Loop dense = Densify(walk);
    const std::vector<platform::Transform*> points = PlacePoints(dense);
    for (const int start : Spread(dense, count)) {
      const int serial = static_cast<int>(traffic.walkers.size());
      Movement& mover = TrafficBuilder::Walker(scene, fmt::format("Walker{}_{}", number, serial),
                                               nullptr, serial);
      Enlist(points, start, mover);
      traffic.walkers.emplace_back(&mover);
    }
  }

 private:
  std::vector<platform::Transform*> PlacePoints(const Loop& loop) {
    std::vector<platform::Transform*> points;
    for (std::size_t i = 0; i < loop.size(); ++i) {
      const glm::vec3 ahead = loop[(i + 1) % loop.size()] - loop[i];
      // x comes before z because headings run clockwise from +z: a next point due east gives
      // atan2(1, 0), 90 degrees. The last point faces the first.
      const float heading = glm::degrees(std::atan2(ahead.x, ahead.z));
      points.push_back(
          &SceneObjects::Place(scene, fmt::format("Point{}", i), {loop[i], heading}, paths)
               ->transform());
    }
    return points;
  }

  // The mover's own path runs from the point after its start round to the start again, so that
  // a zone's reset to the first point sends it on along the loop.
  void Enlist(const std::vector<platform::Transform*>& points, int start, Movement& mover) {
    auto* path = SceneObjects::Create(scene, "Path", paths)->AddComponent<Waypoint>();
    // With 5 points and start 2 the path is 3, 4, 0, 1, 2; k runs up to the size itself so that
    // the start closes the round. The placed points are shared by the loop's movers, and only the
    // Waypoint is each one's own.
    for (std::size_t k = 1; k <= points.size(); ++k) {
      path->points.emplace_back(points[(static_cast<std::size_t>(start) + k) % points.size()]);
    }
    // Index n means the same mover in all five lists, so they have to grow together.
    zone->waypoints.emplace_back(path);
    zone->aIPlayers.emplace_back(&mover);
    zone->aIPlayersTransform.emplace_back(&mover.transform());
    zone->spawnPoints.emplace_back(points[static_cast<std::size_t>(start)]);
    zone->movements.emplace_back(&mover);
  }

  platform::Scene& scene;
  TrafficBuilder::Traffic& traffic;
  int number = 0;
  bool headlights = false;
  SetAIPath* zone = nullptr;
  platform::Transform* paths = nullptr;
  // Lane loops given cars in this zone so far, not cars; it picks the next loop's speed.
  std::size_t cars = 0;
};

}  // namespace

Movement& TrafficBuilder::Walker(platform::Scene& scene, std::string name,
                                 platform::Transform* parent, int serial) {
  // The kind changes with each serial and the outfit number with every third, while speeds repeat
  // every five: serial 7 is "Male" with outfit 7 / 3 = 2, walking at 1.5 m/s.
  const char* kind = kOutfits[static_cast<std::size_t>(serial) % std::size(kOutfits)];
  // The mover goes first: the gait reads it when the walker first wakes.
  platform::GameObject* walker = SceneObjects::Create(scene, std::move(name), parent);
  // Inactive before any component goes on, so that the walker does not wake half set up: the
  // look-out, for one, gets its mover only after it is added.
  walker->SetActive(false);
  auto* mover = walker->AddComponent<Movement>();
  mover->speed = kWalkerSpeeds[static_cast<std::size_t>(serial) % std::size(kWalkerSpeeds)];
  mover->repeat = true;
  WalkerFigure::Dress(*walker, PeopleBuilder::PassengerOutfit(kind, serial / 3));
  walker->tag = "AIPeople";
  // Added switched off, so that a new walker starts out walking and not fallen.
  walker->AddComponent<Dead>()->SetEnabled(false);
  auto* lookOut = walker->AddComponent<BusLookOut>();
  lookOut->movement = mover;
  lookOut->room = kWalkerLookOut;
  // Comes after Dress, so that whatever parts it hangs on the walker change layer too.
  PutOnTrafficLayer(*walker);
  return *mover;
}

void TrafficBuilder::DefineLayers() {
  platform::Layers::Define(kTrafficLayer, "Traffic");
  platform::Layers::Define(kZoneLayer, "TrafficZone");
  platform::Physics::IgnoreLayerCollision(kTrafficLayer, kZoneLayer);
  // Cars and walkers are kinematic: of the town's fixed colliders they would only meet the car's
  // own volume, and nothing listens for that.
  for (const int passed : {StaticBatch::kTownLayer, StaticBatch::kKerbLayer}) {
    platform::Physics::IgnoreLayerCollision(kTrafficLayer, passed);
  }
  // Layer pairs are ignored one by one, so the cars' look-outs, being off the traffic layer, need
  // the same three exclusions again.
  platform::Layers::Define(SceneObjects::kMoverVolumeLayer, "MoverVolume");
  for (const int passed : {kZoneLayer, StaticBatch::kTownLayer, StaticBatch::kKerbLayer}) {
    platform::Physics::IgnoreLayerCollision(SceneObjects::kMoverVolumeLayer, passed);
  }
}

TrafficBuilder::Traffic TrafficBuilder::Build(platform::Scene& scene, const TownLayout& town,
                                              const Density& density) {
  Traffic traffic;
  platform::GameObject* root = SceneObjects::Create(scene, "Traffic");
  int number = 0;
  for (const TrafficRoutes::Zone& routes : TrafficRoutes::Generate(town.grid)) {
    // Lives for one pass of the loop: the count behind the lane speeds starts afresh in each zone,
    // while car and walker serials, read from `traffic`, run on through the town.
    ZoneBuild zone(scene, root->transform(), traffic, routes, number++, density.headlights);
    for (const Loop& lane : routes.lanes) {
      zone.AddCars(lane, density.carsPerBlock);
    }
    for (const Loop& walk : routes.walks) {
      zone.AddWalkers(walk, density.walkersPerBlock);
    }
    for (const Loop& crossing : routes.crossings) {
      zone.AddWalkers(crossing, density.walkersPerCrossing);
    }
  }
  // Doors belong to the town's stops and not to a zone, so they are built once, outside the loop.
  traffic.doors = DoorBuilder::Build(scene, town);
  return traffic;
}

}  // namespace busline
