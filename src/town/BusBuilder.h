// One bus of a driving scene, built from its record: the body on the vehicle kit with its axles,
// engine and camera values, its door trigger and seats, the driver's seat and door trigger, and
// the cut-scene cameras of boarding and alighting.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "state/BusCatalog.h"
#include "town/TownLayout.h"

namespace busline {

class BusBuilder {
 public:
  // What every bus shares: the driving camera and the on-screen driving controls, both scene
  // objects of the scene being built.
  struct Shared {
    platform::GameObject* vehicleCamera = nullptr;
    platform::GameObject* drivingControls = nullptr;
  };

  // Where the driver's door trigger of `bus` is, local to the bus.
  static glm::vec3 DriverDoor(const BusCatalog::Bus& bus);

  // An inactive bus at `pose`; the session manager activates the one in use.
  static platform::GameObject* Build(platform::Scene& scene, int index, const BusCatalog::Bus& bus,
                                     const TownLayout::Pose& pose, const Shared& shared);
  // An inactive bus for the garage's showroom at `pose`: the same body, wheels and look on the
  // vehicle kit, braked, without doors, seats or cameras.
  static platform::GameObject* BuildShowroom(platform::Scene& scene, int index,
                                             const BusCatalog::Bus& bus,
                                             const TownLayout::Pose& pose);
};

}  // namespace busline
