// The boost pickups of a driving scene, laid out by the town file, and of a parking yard: what
// lets the player trade a video for another bus, a full tank or more speed.
#pragma once

#include <vector>

#include "autopilot/Autopilot.h"
#include "platform/core/Scene.h"
#include "session/Manager.h"
#include "town/TownLayout.h"

namespace busline {

class BoostBuilder {
 public:
  // Every pickup of `pickups`, in their order, under one group.
  static std::vector<platform::GameObject*> Build(
      platform::Scene& scene, const std::vector<TownLayout::BoostPickup>& pickups);
  // The manager and the autopilot belong to the scene being built: the vehicle-change pickups
  // are the manager's props to hide with passengers aboard, and the autopilot drives round or to
  // every pickup.
  static void Build(platform::Scene& scene, const TownLayout& town, Manager& manager,
                    Autopilot& autopilot);
};

}  // namespace busline
