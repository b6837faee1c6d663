// The showcase view round a parked vehicle: it keeps its distance and height, looks at the
// vehicle, and circles it in game time only.
#include "platform/vehicle/ShowcaseCamera.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

// Places a turned vehicle away from the origin and lets the showcase camera circle it for a second
// of game time. One helper checks distance, height and viewing direction at each stop and returns
// the horizontal offset, from which the test measures the angle covered. The same helper then
// shows that a time scale of zero freezes the orbit.
constexpr float kFrame = 1.0f / 60.0f;

TEST(ShowcaseCameraTest, CirclesTheVehicleAtItsDistanceLookingAtIt) {
  Engine engine;
  GameObject* vehicle = GameObject::Create("vehicle");
  vehicle->transform().SetPositionAndRotation(
      {10.0f, 0.0f, -5.0f}, glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
  auto* showcase = GameObject::Create("showcase")->AddComponent<ShowcaseCamera>();
  showcase->target = &vehicle->transform();
  const glm::vec3 centre = vehicle->transform().position();
  const auto seen = [&] {
    const Transform& view = showcase->transform();
    const glm::vec3 offset = view.position() - centre;
    const glm::vec3 toLook =
        glm::normalize(centre + glm::vec3(0, showcase->lookAtHeight, 0) - view.position());
    EXPECT_NEAR(glm::length(glm::vec2(offset.x, offset.z)), showcase->distance, 1e-3f);
    EXPECT_NEAR(offset.y, showcase->height, 1e-3f);
    EXPECT_GT(glm::dot(view.forward(), toLook), 0.999f);
    return glm::vec2(offset.x, offset.z);
  };
  engine.Step(kFrame);
  const glm::vec2 first = seen();
  engine.RunFor(1.0f, kFrame);
  const glm::vec2 second = seen();
  // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN, so
  // it is clamped first.
  const float turned = glm::degrees(
      std::acos(glm::clamp(glm::dot(glm::normalize(first), glm::normalize(second)), -1.0f, 1.0f)));
  EXPECT_NEAR(turned, showcase->orbitSpeed, 1.0f) << "degrees in a second";

  Time::SetTimeScale(0.0f);
  engine.RunFor(0.5f, kFrame);
  EXPECT_LT(glm::distance(seen(), second), 1e-3f) << "a paused game holds the view";
  // The time scale is static and would otherwise stay at zero after this test.
  Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace platform
