/*
 * Builds the bays of a town scene: passenger points, fuel bays, start points and the respawn
 * position. Build takes the poses from the town layout and the people from the pools, and collects
 * the results in Bays. RideBuilder makes a drop point and a pickup point for each ride, both
 * through PassengerPoint and with the same riders, and gives the pickup a component that holds its
 * drop point and the GPS handler. The scene objects are created here, while the people already
 * exist and are only referred to.
 */
#include "town/BayBuilder.h"
#include "town/Palette.h"

#include <string>

#include <fmt/format.h>

#include "rides/PassengersPosition.h"
#include "town/SceneObjects.h"
#include "world/GpsHandler.h"
#include "world/UpdateGPS.h"

namespace busline {

namespace {

using Riders = std::vector<platform::Ref<platform::GameObject>>;

// Where the people of a bay stand and go, local to the bay: waiting passengers on the sidewalk
// to the right of the bus's front door, facing the road; the drop position further along it.
constexpr glm::vec3 kFirstStand{5.0f, 0.0f, 4.0f};
constexpr float kStandSpacing = 1.2f;
constexpr glm::vec3 kDropPosition{6.0f, 0.0f, -4.0f};
constexpr glm::vec3 kMarkerSize{4.0f, 0.05f, 10.0f};
constexpr float kFacingTheRoad = -90.0f;

platform::GameObject* Marker(platform::Scene& scene, platform::GameObject& bay) {
  platform::GameObject* marker = SceneObjects::Child(scene, "Marker", bay.transform(), {});
  SceneObjects::DrawBox(*marker, kMarkerSize, Palette::kBayMarker);
  return marker;
}

}  // namespace

// Makes one end of a ride, pickup or drop according to `scenario`. The point's pose places
// everything under it, as the stands, the drop position and the marker are children with local
// offsets.
platform::GameObject* BayBuilder::PassengerPoint(platform::Scene& scene,
                                                 platform::Transform& parent, std::string name,
                                                 const TownLayout::Pose& pose,
                                                 GameScenario scenario, const Riders& riders) {
  platform::GameObject* point = SceneObjects::Place(scene, std::move(name), pose, &parent);
  point->SetActive(false);  // the dispatch and the rides activate their points
  point->tag = "CheckPoint";
  SceneObjects::AddVolume(*point, BayBuilder::kBaySize, true);
  auto* passengers = point->AddComponent<PassengersPosition>();
  passengers->scenario = scenario;
  passengers->passengersAtCheckPoint = riders;
  // One stand for each rider, in the same order, so positions[i] belongs to riders[i]. The row
  // runs towards negative z: riders 0, 1 and 2 stand at z 4.0, 2.8 and 1.6. No riders means no
  // stands.
  for (std::size_t i = 0; i < riders.size(); ++i) {
    const glm::vec3 stand =
        kFirstStand - glm::vec3(0.0f, 0.0f, kStandSpacing * static_cast<float>(i));
    platform::GameObject* position =
        SceneObjects::Child(scene, fmt::format("Stand{}", i), point->transform(), stand);
    // A quarter turn about the vertical axis, local to the bay, so the facing follows the bay's
    // own rotation.
    position->transform().SetLocalRotation(
        glm::angleAxis(glm::radians(kFacingTheRoad), glm::vec3(0.0f, 1.0f, 0.0f)));
    passengers->positions.emplace_back(&position->transform());
  }
  passengers->dropPosition =
      &SceneObjects::Child(scene, "DropPosition", point->transform(), kDropPosition)->transform();
  passengers->toDisableObjects.emplace_back(Marker(scene, *point));
  return point;
}

namespace {

// Draws the passengers of a ride: the first from `pool` (the dispatch replaces it in the open
// world), the others from the companions, who are never drawn at random.
Riders RidersOf(const TownLayout::Ride& ride, const Riders& pool, std::size_t index,
                const PeopleBuilder::Pools& pools) {
  // The index wraps round the pool: with 4 people, ride 5 gets person 1. The pool must not be
  // empty, or the remainder would divide by zero.
  Riders riders{pool[index % pool.size()]};
  // The first rider is already in, so a ride of 3 adds companions 0 and 1. The pool must hold at
  // least passengers - 1 companions, as the index is not checked. Counting starts at companion 0
  // for each ride, so rides share the same companions. A count of 0 still gives one rider.
  for (int i = 1; i < ride.passengers; ++i) {
    riders.push_back(pools.companions[static_cast<std::size_t>(i - 1)]);
  }
  return riders;
}

// The scene and the pools belong to the build that makes this builder, and outlive it.
class RideBuilder {
 public:
  // Creates the "Rides" group at once, so the lists made later have their parent.
  RideBuilder(platform::Scene& target, const PeopleBuilder::Pools& people, GpsHandler& gps)
      : scene(target), pools(people), route(gps), group(SceneObjects::Create(target, "Rides")) {}

  // The pickup points of `rides`, each with its drop point.
  std::vector<platform::Ref<platform::GameObject>> List(std::string_view name,
                                                        const std::vector<TownLayout::Ride>& rides,
                                                        const Riders& pool) {
    platform::GameObject* list =
        SceneObjects::Create(scene, std::string(name), &group->transform());
    std::vector<platform::Ref<platform::GameObject>> pickups;
    for (std::size_t i = 0; i < rides.size(); ++i) {
      const Riders riders = RidersOf(rides[i], pool, i, pools);
      // Ride 0 of the list "NorthHigh" becomes "NorthHigh0", and its drop point "NorthHigh0Drop".
      const std::string pointName = fmt::format("{}{}", name, i);
      // The drop point comes first because the pickup's UpdateGPS needs a pointer to it. Only
      // pickups go into the returned list; a drop is reached through its pickup.
      platform::GameObject* drop = BayBuilder::PassengerPoint(
          scene, list->transform(), pointName + "Drop", rides[i].drop, GameScenario::Drop, riders);
      platform::GameObject* pickup = BayBuilder::PassengerPoint(
          scene, list->transform(), pointName, rides[i].pickup, GameScenario::Pick, riders);
      auto* retarget = pickup->AddComponent<UpdateGPS>();
      retarget->destinationpPoint = drop;
      // Keeps the address of the handler, so the handler must outlive the pickup points.
      retarget->gpsHandler = &route;
      pickups.emplace_back(pickup);
    }
    return pickups;
  }

  // High fares draw their first rider from the female pool and low fares from the male one. Each
  // list starts at person 0 again, so the same person can appear in several lists.
  RidesChoice Choice(std::string_view side, const TownLayout::RidesChoice& rides) {
    return {List(fmt::format("{}High", side), rides.highFarePickupPoints, pools.female),
            List(fmt::format("{}Low", side), rides.lowFarePickupPoints, pools.male)};
  }

 private:
  platform::Scene& scene;
  const PeopleBuilder::Pools& pools;
  GpsHandler& route;
  platform::GameObject* group;
};

std::vector<platform::Ref<platform::GameObject>> FuelBays(platform::Scene& scene,
                                                          const TownLayout& town) {
  platform::GameObject* group = SceneObjects::Create(scene, "FuelBays");
  std::vector<platform::Ref<platform::GameObject>> bays;
  // Unlike a passenger point, a fuel bay is not switched off here. The result keeps the order of
  // the town's fuel stations, so bay i belongs to station i.
  for (std::size_t i = 0; i < town.fuelStations.size(); ++i) {
    platform::GameObject* bay = SceneObjects::Place(scene, fmt::format("FuelBay{}", i),
                                                    town.fuelStations[i].bay, &group->transform());
    bay->tag = "Fuel";
    SceneObjects::AddVolume(*bay, BayBuilder::kBaySize, true);
    Marker(scene, *bay);
    bays.emplace_back(bay);
  }
  return bays;
}

void StartPoints(platform::Scene& scene, const TownLayout& town, BayBuilder::Bays& bays) {
  platform::GameObject* group = SceneObjects::Create(scene, "StartPoints");
  // The markers get a group of their own, so they can be switched as a whole without touching the
  // start points.
  bays.startPointMarkers = SceneObjects::Create(scene, "StartPointMarkers");
  for (std::size_t i = 0; i < town.startPoints.size(); ++i) {
    const TownLayout::Pose& pose = town.startPoints[i];
    // Start points are kept as transforms in the layout's order, so an index means the same place
    // in both lists.
    bays.startPoints.emplace_back(
        &SceneObjects::Place(scene, fmt::format("StartPoint{}", i), pose, &group->transform())
             ->transform());
    SceneObjects::DrawBox(*SceneObjects::Place(scene, fmt::format("StartMarker{}", i), pose,
                                               &bays.startPointMarkers->transform()),
                          kMarkerSize, Palette::kStartMarker);
  }
}

}  // namespace

BayBuilder::Bays BayBuilder::Build(platform::Scene& scene, const TownLayout& town,
                                   const PeopleBuilder::Pools& pools, GpsHandler& route) {
  Bays bays;
  RideBuilder rides(scene, pools, route);
  // Draws from the same pool as the high-fare lists, beginning with person 0.
  bays.startFiveRides = rides.List("StartFive", town.startFiveRides, pools.female);
  bays.northSideRides = rides.Choice("North", town.northSideRides);
  bays.southSideRides = rides.Choice("South", town.southSideRides);
  bays.fuelBays = FuelBays(scene, town);
  StartPoints(scene, town, bays);
  bays.respawn = &SceneObjects::Place(scene, "RespawnPosition", town.respawn)->transform();
  return bays;
}

}  // namespace busline
