// The seat list on a bus's door trigger: hands the seats out in order to boarding passengers.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace busline {

class SittingPositionsInVehicle : public platform::Component {
 public:
  // The next seat, shared by every seat list; back to 0 whenever a seat list is created.
  static inline int sittingPoint = 0;

  std::vector<platform::Ref<platform::Transform>> positionsInVehicle;

  // The next seat; once all were handed out, the last one again.
  platform::Transform* PositionInVehicle();

 protected:
  void Awake() override { sittingPoint = 0; }
};

}  // namespace busline
