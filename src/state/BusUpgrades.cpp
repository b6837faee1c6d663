/*
 * Turns the upgrade steps stored for a bus into the figures it drives with. ForBus reads the four
 * counters through Stored, and Apply multiplies the catalogue's stock figures by Scale. Nothing is
 * written back, so the stock figures stay the base of every calculation.
 */
#include "state/BusUpgrades.h"

#include <algorithm>

#include "state/PlayerPrefsHandler.h"
#include "state/StoredNumber.h"

namespace busline {

namespace {

// What five steps add, as a share of the stock figure.
constexpr float kTopSpeedGain = 0.25f;
constexpr float kEngineGain = 0.30f;
constexpr float kBrakeGain = 0.50f;
constexpr float kGripGain = 0.40f;
constexpr float kStandingSteerGain = 0.10f;
constexpr float kHighSpeedSteerGain = 0.40f;

// 1 for no step, 1 + gain for all of them.
float Scale(int steps, float gain) {
  // Clamps again because Apply also takes steps that did not come from the store. Three speed
  // steps give 1 + 0.25 * 3 / 5 = 1.15, so 80 km/h becomes 92.
  return 1.0f + gain * static_cast<float>(std::clamp(steps, 0, BusUpgrades::kMaxSteps)) /
                    static_cast<float>(BusUpgrades::kMaxSteps);
}

}  // namespace

int BusUpgrades::StoredSteps(const std::string& counterPrefix, int busIndex) {
  return StoredNumber::Read(PlayerPrefsHandler::Indexed(counterPrefix, busIndex), 0, kMaxSteps);
}

BusUpgrades::Steps BusUpgrades::Stored(int busIndex) {
  // The order must follow the fields of Steps: all four are ints, so a swap would still compile.
  return {StoredSteps(PlayerPrefsHandler::SpeedCounter, busIndex),
          StoredSteps(PlayerPrefsHandler::HandlingCounter, busIndex),
          StoredSteps(PlayerPrefsHandler::BrakeCounter, busIndex),
          StoredSteps(PlayerPrefsHandler::GripCounter, busIndex)};
}

BusUpgrades::Driving BusUpgrades::Apply(const BusCatalog::Engine& engine, const Steps& steps) {
  Driving driving;
  driving.maxspeed = engine.maxspeed * Scale(steps.speed, kTopSpeedGain);
  // Speed steps raise the motor force along with the top speed.
  driving.motorForce = engine.motorForce * Scale(steps.speed, kEngineGain);
  driving.brakeForce = engine.brakeForce * Scale(steps.brakes, kBrakeGain);
  driving.maxSteerAngle = engine.maxSteerAngle * Scale(steps.handling, kStandingSteerGain);
  driving.highSpeedSteerAngle =
      engine.highSpeedSteerAngle * Scale(steps.handling, kHighSpeedSteerGain);
  driving.gripFactor = Scale(steps.roadGrip, kGripGain);
  return driving;
}

BusUpgrades::Driving BusUpgrades::ForBus(const BusCatalog::Bus& bus, int busIndex) {
  return Apply(bus.engine, Stored(busIndex));
}

}  // namespace busline
