/*
 * Runs a repeating routine that reads the bus's speed, compresses it, writes the digits and places
 * the needle's dots. Start picks the chosen bus and launches the routine; ChangeVehicle can swap
 * the bus under it without a restart, because each reading fetches the controller afresh. Text and
 * needle both work from the one compressed value, so they agree.
 */
#include "world/SpeedHandler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include <spdlog/spdlog.h>
#include <glm/trigonometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/text/Number.h"
#include "platform/vehicle/CarController.h"
#include "state/GameConstants.h"

namespace busline {

namespace {

constexpr float kReadingSeconds = 0.1f;

platform::CarController* ControllerOf(const std::vector<platform::Ref<platform::Transform>>& buses,
                                      int number) {
  if (number < 0 || static_cast<std::size_t>(number) >= buses.size() ||
      !buses[static_cast<std::size_t>(number)]) {
    spdlog::error("SpeedHandler: there is no bus {} among {}; the reading stays", number,
                  buses.size());
    return nullptr;
  }
  return buses[static_cast<std::size_t>(number)]
      ->gameObject()
      .GetComponent<platform::CarController>();
}

}  // namespace

void SpeedHandler::Start() {
  ChangeVehicle(GameConstants::selectedVehicle);
  UpdateSpeedText();
}

void SpeedHandler::ChangeVehicle(int number) {
  // A failed lookup keeps the earlier controller, so the dial goes on reading the bus it had.
  if (platform::CarController* controller = ControllerOf(vehicles, number)) {
    vehicleController = controller;
  }
}

void SpeedHandler::UpdateSpeedText() {
  // Stopping the earlier routine first keeps a repeated call from leaving two readers running.
  StopSpeedText();
  updating = StartRoutine(UpdateText());
}

void SpeedHandler::StopSpeedText() {
  StopRoutine(updating);
}

platform::Routine SpeedHandler::UpdateText() {
  while (true) {
    // The wait comes first, so the first reading appears a tenth of a second after the routine
    // starts.
    co_await platform::WaitForSeconds(kReadingSeconds);
    TextCalculations();
  }
}

// Written out in the order the compression is defined, in single precision.
float SpeedHandler::Shown(float kmh) {
  if (kmh > kCompressedAbove) {
    // For 65 this is (65 - 30) + 30 / 10 = 38.
    return (kmh - (kmh - kCompressedAbove)) + (kmh - kCompressedAbove) / 10.0f;
  }
  return kmh;
}

void SpeedHandler::TextCalculations() {
  const platform::CarController* bus = vehicleController.Get();
  speed = Shown(bus ? bus->speed() : 0.0f);
  if (textSpeed) {
    textSpeed->text = platform::Number::Whole(std::lround(speed));  // halves away from zero
  }
  PointNeedle();
}

float SpeedHandler::NeedleAngle(float value) const {
  // With the default dial, 0 gives -120, 25 gives -120 + 240 * 0.5 = 0, straight up, and anything
  // from 50 on stays at 120. A top of zero or less rests the needle at the start instead of
  // dividing by it.
  const float share = dialTop > 0.0f ? std::clamp(value / dialTop, 0.0f, 1.0f) : 0.0f;
  return -dialSweep / 2.0f + dialSweep * share;
}

void SpeedHandler::PointNeedle() {
  const float angle = glm::radians(NeedleAngle(speed));
  // Sine goes to x and cosine to y because the angle runs clockwise from straight up, not from the
  // x axis.
  const glm::vec2 ray{std::sin(angle), std::cos(angle)};
  for (std::size_t i = 0; i < needle.size(); ++i) {
    if (needle[i]) {
      // With six dots and a length of 60 the dots sit at 10, 20 and so on to 60; the i + 1 keeps
      // the first one off the hub.
      const float reach =
          needleLength * static_cast<float>(i + 1) / static_cast<float>(needle.size());
      needle[i]->anchoredPosition = ray * reach;
    }
  }
}

}  // namespace busline
