// Keeps the minimap camera above the bus, looking straight down and turned with it, so the bus
// always points up on the minimap.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace busline {

class MapLookAtCamera : public platform::Component {
 public:
  platform::Ref<platform::Transform> target;

 protected:
  void LateUpdate() override;
};

}  // namespace busline
