/*
 * Makes a driving scene's people as inactive box figures with a capsule, a kinematic body and an
 * animator. BuildPassengers creates one parent object and has Pool fill three lists beneath it;
 * Pool takes each body from Figure and adds the walking components, switched off. A figure
 * therefore needs both activating and one of its walkers enabled before it can walk.
 */
#include "scenes/PeopleBuilder.h"
#include "scenes/Palette.h"

#include <string>

#include <fmt/format.h>

#include "platform/anim/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "rides/MoveOutFromVehicle.h"
#include "rides/MoveTowardsDestination.h"
#include "rides/MoveTowardsVehicle.h"
#include "scenes/SceneObjects.h"

namespace busline {

namespace {

// The drawn box and the capsule both use these sizes, so they change together: radius 0.3 gives a
// box 0.6 wide, and both are 1.75 high.
constexpr float kFigureHeight = 1.75f;
constexpr float kFigureRadius = 0.3f;

// Names count from zero within a kind, as in "Female0" and "Female1". A count of zero gives an
// empty pool.
std::vector<platform::Ref<platform::GameObject>> Pool(platform::Scene& scene,
                                                      platform::Transform& parent,
                                                      std::string_view kind, int count) {
  std::vector<platform::Ref<platform::GameObject>> pool;
  for (int i = 0; i < count; ++i) {
    platform::GameObject* passenger =
        PeopleBuilder::Figure(scene, fmt::format("{}{}", kind, i), &parent);
    // The walkers wait for their point: boarding and stepping out enable them.
    passenger->AddComponent<MoveTowardsVehicle>()->SetEnabled(false);
    passenger->AddComponent<MoveOutFromVehicle>()->SetEnabled(false);
    passenger->AddComponent<MoveTowardsDestination>()->SetEnabled(false);
    pool.emplace_back(passenger);
  }
  return pool;
}

}  // namespace

platform::GameObject* PeopleBuilder::Figure(platform::Scene& scene, std::string name,
                                            platform::Transform* parent) {
  platform::GameObject* figure = SceneObjects::Create(scene, std::move(name), parent);
  // Switched off before the parts are added, so a figure is never active while half built.
  figure->SetActive(false);
  SceneObjects::DrawBox(*figure, {2.0f * kFigureRadius, kFigureHeight, 2.0f * kFigureRadius},
                        Palette::kFigure);
  auto* capsule = figure->AddComponent<platform::CapsuleCollider>();
  capsule->radius = kFigureRadius;
  capsule->height = kFigureHeight;
  // Raising the centre by half the height, 0.875, puts the object's origin at the feet: the
  // capsule spans 0 to 1.75.
  capsule->center = {0.0f, kFigureHeight / 2.0f, 0.0f};
  auto* body = figure->AddComponent<platform::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  figure->AddComponent<platform::Animator>();
  return figure;
}

PeopleBuilder::Pools PeopleBuilder::BuildPassengers(platform::Scene& scene,
                                                    const TownLayout::Passengers& counts) {
  Pools pools;
  platform::GameObject* group = SceneObjects::Create(scene, "Passengers");
  // The same transform parents the pools below, so passengers leaving a bus return to the group
  // they started in.
  pools.parent = &group->transform();
  pools.female = Pool(scene, group->transform(), "Female", counts.female);
  pools.male = Pool(scene, group->transform(), "Male", counts.male);
  pools.companions = Pool(scene, group->transform(), "Companion", counts.companions);
  return pools;
}

}  // namespace busline
