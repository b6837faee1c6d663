// A point the GPS route can be turned to together with the riders it waits for: a ride's drop
// point is one. It lets the route's re-targeting sit below the passenger points.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace busline {

class GpsDestination : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> passengersAtCheckPoint;
};

}  // namespace busline
