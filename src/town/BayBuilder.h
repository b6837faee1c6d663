// The bays of a driving scene: passenger points (pickups, each with the drop point of its ride),
// fuel bays, start points and the respawn position.
#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "rides/GameScenario.h"
#include "rides/RidesChoice.h"
#include "town/PeopleBuilder.h"
#include "town/TownLayout.h"

namespace busline {

class GpsHandler;

class BayBuilder {
 public:
  struct Bays {
    std::vector<platform::Ref<platform::GameObject>> startFiveRides;
    RidesChoice northSideRides;
    RidesChoice southSideRides;
    std::vector<platform::Ref<platform::GameObject>> fuelBays;
    std::vector<platform::Ref<platform::Transform>> startPoints;
    platform::GameObject* startPointMarkers = nullptr;
    platform::Transform* respawn = nullptr;
  };

  // The size of a bay's trigger volume: a lane's width, a bus's length and then some.
  static constexpr glm::vec3 kBaySize{5.0f, 3.0f, 10.0f};

  // A passenger point with `riders` waiting at its stands (a pickup) or getting off there (a
  // drop), hidden and disarmed until the rides activate it.
  static platform::GameObject* PassengerPoint(
      platform::Scene& scene, platform::Transform& parent, std::string name,
      const TownLayout::Pose& pose, GameScenario scenario,
      const std::vector<platform::Ref<platform::GameObject>>& riders);

  // The pickups turn `route`, which lives in the same scene, to their drop points.
  static Bays Build(platform::Scene& scene, const TownLayout& town,
                    const PeopleBuilder::Pools& pools, GpsHandler& route);
};

}  // namespace busline
