// What a bus looks like: its shell, glazing, doors, livery, bumpers, lamps, destination sign
// and wheels, in the look and colours of its record, at its body's size. Visual only: the bus's
// colliders, triggers and wheels of the vehicle kit are its builder's.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "state/BusCatalog.h"

namespace busline {

class BusLook {
 public:
  // Where the look has to fit the bus, local to it: the floor's height above the ground (the
  // shell's underside), the passenger door's centre at ground level, and the seats the cab is
  // furnished with (the driver's and the passengers').
  struct Fit {
    float floor = 0.0f;
    glm::vec3 passengerDoor{0.0f};
    glm::vec3 driverSeat{0.0f};
    std::vector<glm::vec3> seats;
  };

  // Draws `record`'s look onto `bus`, whose CarController is already in place; adds the bus's
  // WheelModels and two headlight spots.
  static void Build(platform::GameObject& bus, const BusCatalog::Bus& record, const Fit& fit);
};

}  // namespace busline
