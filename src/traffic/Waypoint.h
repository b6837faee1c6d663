// A path of the town's traffic: the points a car or a walker goes through, in order.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace busline {

class Waypoint : public platform::Component {
 public:
  // Designer-set, in path order; each point is a transform of the scene.
  std::vector<platform::Ref<platform::Transform>> points;
  // The number of points, counted before the first frame.
  int pCount = 0;

 protected:
  void Awake() override;
};

}  // namespace busline
