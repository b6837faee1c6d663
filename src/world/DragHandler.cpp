/*
 * Looks up the chosen bus's controller once at start, then each frame compresses its speed and
 * writes it, rounded, to the text.
 */
#include "world/DragHandler.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/text/Number.h"
#include "platform/vehicle/CarController.h"
#include "state/GameConstants.h"
#include "world/SpeedHandler.h"

namespace busline {

void DragHandler::Start() {
  const int chosen = GameConstants::selectedVehicle;
  // An index out of range or an empty slot leaves the controller unset, and the readout then shows
  // 0.
  if (chosen >= 0 && static_cast<std::size_t>(chosen) < vehicles.size() &&
      vehicles[static_cast<std::size_t>(chosen)]) {
    vehicleController = vehicles[static_cast<std::size_t>(chosen)]
                            ->gameObject()
                            .GetComponent<platform::CarController>();
  }
}

void DragHandler::Update() {
  const platform::CarController* bus = vehicleController.Get();
  const float v = bus ? bus->speed() : 0.0f;
  const float above = SpeedHandler::kCompressedAbove;
  // Only a tenth of the excess over 35 counts: 85 gives 35 + 50 / 10 = 40.
  speed = v > above ? above + (v - above) / 10.0f : v;
  if (textSpeed) {
    textSpeed->text = platform::Number::Whole(std::lround(speed));
  }
}

}  // namespace busline
