#include "town/DoorBuilder.h"

#include <fmt/format.h>

#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "town/BuildingBuilder.h"
#include "town/DoorSwing.h"
#include "town/MeshParts.h"
#include "town/Palette.h"
#include "town/SceneObjects.h"

namespace busline {

namespace {

constexpr glm::vec3 kLeaf{1.4f, 2.3f, 0.08f};
constexpr glm::vec4 kLeafColour{0.42f, 0.26f, 0.16f, 1.0f};
constexpr float kProud = 0.06f;  // off the wall, clear of its drawn door and windows
// Where the bus stands at the stop: the length of the longest bus along the road, a lane across.
constexpr glm::vec3 kStop{18.0f, 4.0f, 4.0f};

}  // namespace

std::vector<platform::Ref<OpenDoor>> DoorBuilder::Build(platform::Scene& scene,
                                                        const TownLayout& town) {
  std::vector<platform::Ref<OpenDoor>> doors;
  platform::GameObject* root = SceneObjects::Create(scene, "Doors");
  for (const TownLayout::Pose& stop : town.PickupPlaces()) {
    const std::optional<TownLayout::Pose> front =
        BuildingBuilder::FrontNear(town, stop.position, kReach);
    if (!front) {
      continue;
    }
    platform::GameObject* door =
        SceneObjects::Place(scene, fmt::format("Door{}", doors.size()), *front, &root->transform());
    // Woken once it is whole: its swing needs the hinge.
    door->SetActive(false);
    door->AddComponent<platform::Animator>();
    // The stop, seen from the door, turned with the road.
    auto* stopVolume = SceneObjects::AddVolume(*door, kStop, true);
    stopVolume->center = door->transform().InverseTransformPoint(stop.position);
    stopVolume->center.y = kStop.y / 2.0f;
    MeshParts::Box(door->transform(), "Doorway", {0.0f, kLeaf.y / 2.0f, kProud / 2.0f},
                   {kLeaf.x, kLeaf.y, 0.01f}, Palette::kTrim)
        ->castShadows = false;
    platform::GameObject* hinge =
        SceneObjects::Child(scene, "Hinge", door->transform(), {-kLeaf.x / 2.0f, 0.0f, kProud});
    MeshParts::Box(hinge->transform(), "Leaf", {kLeaf.x / 2.0f, kLeaf.y / 2.0f, 0.0f}, kLeaf,
                   kLeafColour);
    door->AddComponent<DoorSwing>()->hinge = &hinge->transform();
    doors.emplace_back(door->AddComponent<OpenDoor>());
    door->SetActive(true);
  }
  return doors;
}

}  // namespace busline
