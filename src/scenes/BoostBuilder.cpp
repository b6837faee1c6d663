#include "scenes/BoostBuilder.h"

#include <fmt/format.h>

#include "session/RewardedBoost.h"
#include "town/SceneObjects.h"

namespace busline {

namespace {

// A pad on the road the size of the pickup's volume, and a block in the boost's colour floating
// on a post, seen from a block away.
constexpr glm::vec3 kVolume{3.0f, 3.0f, 3.0f};
constexpr glm::vec3 kPad{3.0f, 0.06f, 3.0f};
constexpr glm::vec3 kPost{0.25f, 2.2f, 0.25f};
constexpr glm::vec3 kBeacon{1.4f, 1.4f, 1.4f};
constexpr glm::vec3 kBeaconAt{0.0f, 2.2f, 0.0f};
constexpr glm::vec4 kPostColour{0.85f, 0.85f, 0.88f, 1.0f};

glm::vec4 BoostColour(BoostType boost) {
  switch (boost) {
    case BoostType::VehicleChange:
      return {0.62f, 0.36f, 0.92f, 1.0f};
    case BoostType::VehicleHealth:
      return {0.30f, 0.85f, 0.40f, 1.0f};
    case BoostType::VehicleSpeed:
      return {1.00f, 0.52f, 0.10f, 1.0f};
    case BoostType::VehicleWash:
      return {0.25f, 0.78f, 0.95f, 1.0f};
  }
  return {1.0f, 1.0f, 1.0f, 1.0f};
}

platform::GameObject* Pickup(platform::Scene& scene, platform::Transform& group, std::size_t index,
                             const TownLayout::BoostPickup& pickup) {
  platform::GameObject* object = SceneObjects::Place(
      scene, fmt::format("Boost{}{}", index, BoostTypeName(pickup.boost)), pickup.pose, &group);
  SceneObjects::AddVolume(*object, kVolume, true);
  SceneObjects::DrawBox(*object, kPad, BoostColour(pickup.boost));
  SceneObjects::DrawBox(*SceneObjects::Child(scene, "Post", object->transform(), {}), kPost,
                        kPostColour);
  platform::GameObject* beacon =
      SceneObjects::Child(scene, "Beacon", object->transform(), kBeaconAt);
  SceneObjects::DrawBox(*beacon, kBeacon, BoostColour(pickup.boost));
  object->AddComponent<RewardedBoost>()->boostType = pickup.boost;
  return object;
}

}  // namespace

std::vector<platform::GameObject*> BoostBuilder::Build(
    platform::Scene& scene, const std::vector<TownLayout::BoostPickup>& pickups) {
  platform::GameObject* group = SceneObjects::Create(scene, "BoostPickups");
  std::vector<platform::GameObject*> built;
  for (std::size_t i = 0; i < pickups.size(); ++i) {
    built.push_back(Pickup(scene, group->transform(), i, pickups[i]));
  }
  return built;
}

void BoostBuilder::Build(platform::Scene& scene, const TownLayout& town, Manager& manager,
                         Autopilot& autopilot) {
  const std::vector<platform::GameObject*> pickups = Build(scene, town.boostPickups);
  for (std::size_t i = 0; i < pickups.size(); ++i) {
    autopilot.boostPickups.emplace_back(pickups[i]);
    if (town.boostPickups[i].boost == BoostType::VehicleChange) {
      manager.propsChangeVehicle.emplace_back(pickups[i]);
    }
  }
}

}  // namespace busline
