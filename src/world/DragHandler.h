// A plain speed readout, refreshed every frame: the same compressed speed as the speedometer,
// of the bus chosen in the garage, which it keeps reading after a vehicle change.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace platform {
class CarController;
}  // namespace platform

namespace busline {

class DragHandler : public platform::Component {
 public:
  platform::Ref<platform::Text> textSpeed;
  // The session manager's buses by bus index.
  std::vector<platform::Ref<platform::Transform>> vehicles;

  float speed = 0.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Ref<platform::CarController> vehicleController;
};

}  // namespace busline
