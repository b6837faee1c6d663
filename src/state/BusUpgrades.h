// What the garage's bought upgrade steps make of a bus on the road: one mapping from the stored
// step counts to the driving figures, used by every scene that builds a bus to drive. Each step
// only adds, and no figure grows past what keeps a career level winnable and the autopilot on
// the road: at five steps a bus is at most a quarter faster, brakes half as hard again, grips
// two fifths better and steers a little more at speed.
#pragma once

#include <string>

#include "state/BusCatalog.h"

namespace busline {

class BusUpgrades {
 public:
  static constexpr int kMaxSteps = 5;

  // Steps bought for one bus, each from 0 to kMaxSteps.
  struct Steps {
    int speed = 0;
    int handling = 0;
    int brakes = 0;
    int roadGrip = 0;
  };

  // The figures the vehicle kit drives the bus with (units as in BusCatalog::Engine).
  struct Driving {
    float motorForce = 0.0f;
    float brakeForce = 0.0f;
    float maxspeed = 0.0f;
    float maxSteerAngle = 0.0f;
    float highSpeedSteerAngle = 0.0f;
    float gripFactor = 1.0f;  // times the vehicle kit's own tyre grip
  };

  // The steps stored for bus `busIndex` ("SpeedCounter3" and its kin), brought into 0 to
  // kMaxSteps, as a value set by hand may lie outside: of all four, or of the one counted under
  // `counterPrefix`.
  static Steps Stored(int busIndex);
  static int StoredSteps(const std::string& counterPrefix, int busIndex);
  static Driving Apply(const BusCatalog::Engine& engine, const Steps& steps);
  // The bus `busIndex` of the catalogue as the player has upgraded it: what a scene's bus
  // builder gives the vehicle kit.
  static Driving ForBus(const BusCatalog::Bus& bus, int busIndex);
};

}  // namespace busline
