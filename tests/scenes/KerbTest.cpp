// The kerbs of the built town: a bus driven at one is stopped by it, its wheels on the road,
// while its body overhangs the pavement.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Input.h"
#include "platform/vehicle/CarController.h"
#include "rides/Player.h"
#include "scenes/DrivingSceneFixture.h"
#include "town/TownLayout.h"

namespace busline::scenetest {
namespace {

using KerbTest = DrivingSceneFixture;

TEST_F(KerbTest, ABusDrivenAtTheKerbStopsWithItsWheelsOnTheRoad) {
  std::string error;
  const std::optional<TownLayout> town = TownLayout::Load(TownLayout::DefaultFile(), error);
  ASSERT_TRUE(town) << error;
  Enter("FreeMode");
  Autopilot& autopilot = Engage();
  ASSERT_TRUE(RunUntil(BusHandedOver, 120.0f)) << "the bus was never handed to the driver";
  autopilot.SetEnabled(false);

  // In the road south of block (1, 1), 10 m from its kerb, turned 30° towards it, mid-block.
  const TownLayout::Area block = town->grid.Block(1, 1);
  platform::CarController& car = *Player::Instance->vehicleController;
  platform::Transform& bus = car.transform();
  bus.SetPositionAndRotation({(block.x0 + block.x1) / 2.0f, 0.0f, block.z0 - 10.0f},
                             glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
  platform::Input::SetKey(platform::KeyCode::W, true);
  float deepest = -1e9f;  // the furthest a wheel's centre came north, past the kerb's line
  float bodyReach = -1e9f;
  engine.RunFor(8.0f, kFrame);
  for (int i = 0; i < 120; ++i) {
    engine.Step(kFrame);
    for (const platform::CarController::Wheel& wheel : car.wheels) {
      deepest = std::max(deepest, bus.TransformPoint(wheel.position).z - block.z0);
    }
    bodyReach = std::max(bodyReach, bus.TransformPoint({0.0f, 0.0f, 6.0f}).z - block.z0);
  }
  platform::Input::SetKey(platform::KeyCode::W, false);
  EXPECT_LT(deepest, 0.0f) << "a wheel went up the kerb";
  EXPECT_GT(bodyReach, 0.0f) << "the bus reached the kerb, its nose over the pavement";
  EXPECT_LT(car.speed(), 3.0f) << "held there, throttle and all";
}

}  // namespace
}  // namespace busline::scenetest
