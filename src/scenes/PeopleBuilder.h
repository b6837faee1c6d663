// The people of a driving scene: the passenger pools the dispatch draws from (with the
// companions who make up a point's second and later passengers) and the figures themselves.
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "scenes/TownLayout.h"

namespace busline {

class PeopleBuilder {
 public:
  struct Pools {
    platform::Transform* parent = nullptr;  // where passengers go when they leave the bus
    std::vector<platform::Ref<platform::GameObject>> female;
    std::vector<platform::Ref<platform::GameObject>> male;
    std::vector<platform::Ref<platform::GameObject>> companions;
  };

  static Pools BuildPassengers(platform::Scene& scene, const TownLayout::Passengers& counts);
  // An inactive figure that stands, walks and takes a seat: a kinematic capsule with an
  // animator, so that it meets triggers without pushing anything.
  static platform::GameObject* Figure(platform::Scene& scene, std::string name,
                                      platform::Transform* parent);
};

}  // namespace busline
