// The parking yards: an asphalt lot inside a low wall, with the candidates its designer placed
// (where the bus may start, where an obstacle stands, where the bay may be), its boost pickups,
// the art of the obstacle kinds (cones, barriers, parked cars, crates) and of the bay with the
// marker over it, and the lot's navigation mesh that the route line is found on. The yards are laid
// out here in code, as a designer would place them in a scene.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshSurface.h"
#include "town/TownLayout.h"

namespace busline {

class YardBuilder {
 public:
  enum class Obstacle { Cones, Barrier, ParkedCar, Crates };
  static constexpr std::array<Obstacle, 4> kObstacles{Obstacle::Cones, Obstacle::Barrier,
                                                      Obstacle::ParkedCar, Obstacle::Crates};
  // The bay's trigger: as wide as a lane, as long as the longest bus.
  static constexpr glm::vec3 kBaySize{4.6f, 3.0f, 18.0f};

  struct Yard {
    std::string name;
    TownLayout::Area lot;  // inside the wall
    std::vector<TownLayout::Pose> spawnPoints;
    std::vector<TownLayout::Pose> obstaclePoints;
    std::vector<TownLayout::Pose> bays;
    // Off the ways from the spawn points to the bays, and clear of every bay.
    std::vector<TownLayout::BoostPickup> boostPickups;
  };

  struct Built {
    platform::GameObject* environment = nullptr;  // inactive until the level is laid out
    platform::Transform* obstacles = nullptr;     // where the level's obstacles go
    std::vector<platform::Ref<platform::Transform>> spawnPoints;
    std::vector<platform::Ref<platform::Transform>> obstaclePoints;
    std::vector<platform::Ref<platform::Transform>> bayPoints;
    platform::Transform* bay = nullptr;  // with its trigger, a child tagged "FinishPoint"
    // The lot, with the placed obstacles cut out of it once baked; baked when the level is laid
    // out.
    platform::NavMeshSurface* navigation = nullptr;
  };

  static const std::vector<Yard>& Yards();
  static Built Build(platform::Scene& scene, const Yard& yard);
  // One obstacle of `kind` on `point`, under `parent`, solid with a single box that the next bake
  // of the yard's navigation mesh leaves out.
  static platform::GameObject* Place(Obstacle kind, platform::Transform& parent,
                                     const platform::Transform& point);
};

}  // namespace busline
