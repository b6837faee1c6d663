/*
 * Sets out boost pickups in a scene and hands them to the systems that use them. The first Build
 * places a pickup for each entry of the list under one group object. The second calls it with the
 * town's list, then walks the returned objects beside that same list to register them: the
 * autopilot gets every pickup, the manager just the vehicle-change ones.
 */
#include "scenes/BoostBuilder.h"

#include <fmt/format.h>

#include "garage/BaseRotate.h"
#include "session/RewardedBoost.h"
#include "town/BoostLook.h"
#include "town/SceneObjects.h"

namespace busline {

namespace {

// A pad on the road the size of the pickup's volume, and the boost's symbol turning on a post,
// seen from a block away.
constexpr glm::vec3 kVolume{3.0f, 3.0f, 3.0f};
constexpr glm::vec3 kPad{3.0f, 0.06f, 3.0f};
constexpr glm::vec3 kPost{0.25f, 2.2f, 0.25f};
constexpr glm::vec3 kBeaconAt{0.0f, 3.0f, 0.0f};
constexpr float kBeaconSpin = 60.0f;  // degrees a second
constexpr glm::vec4 kPostColour{0.85f, 0.85f, 0.88f, 1.0f};

platform::GameObject* Pickup(platform::Scene& scene, platform::Transform& group, std::size_t index,
                             const TownLayout::BoostPickup& pickup) {
  // The index keeps names distinct when two pickups give the same boost.
  platform::GameObject* object = SceneObjects::Place(
      scene, fmt::format("Boost{}{}", index, BoostTypeName(pickup.boost)), pickup.pose, &group);
  SceneObjects::AddVolume(*object, kVolume, true);
  SceneObjects::DrawBox(*object, kPad, BoostLook::Colour(pickup.boost));
  SceneObjects::DrawBox(*SceneObjects::Child(scene, "Post", object->transform(), {}), kPost,
                        kPostColour);
  platform::GameObject* beacon =
      SceneObjects::Child(scene, "Beacon", object->transform(), kBeaconAt);
  BoostLook::Build(beacon->transform(), pickup.boost);
  // The spin goes on the beacon child, so the pad, the post and the pickup's volume don't turn
  // with the symbol.
  beacon->AddComponent<BaseRotate>()->rotaion = {0.0f, kBeaconSpin, 0.0f};
  object->AddComponent<RewardedBoost>()->boostType = pickup.boost;
  return object;
}

}  // namespace

std::vector<platform::GameObject*> BoostBuilder::Build(
    platform::Scene& scene, const std::vector<TownLayout::BoostPickup>& pickups) {
  // The group is created even for an empty list, which then yields an empty result.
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
  // One index serves both lists because Build returns exactly one object per pickup, in the same
  // order; skipping an entry there would match boosts to the wrong objects.
  for (std::size_t i = 0; i < pickups.size(); ++i) {
    autopilot.boostPickups.emplace_back(pickups[i]);
    if (town.boostPickups[i].boost == BoostType::VehicleChange) {
      manager.propsChangeVehicle.emplace_back(pickups[i]);
    }
  }
}

}  // namespace busline
