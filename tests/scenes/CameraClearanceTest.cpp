// The view from behind the bus along a real drive through the town: the autopilot plays the first
// open-world rides, corners and stops included, and at no frame does the driving camera stand
// inside a wall, a tree, a car or a walker; it pulls in when a building comes between it and the
// bus, and stands at its full distance on the open road.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleCamera.h"
#include "scenes/DrivingSceneFixture.h"

namespace busline::scenetest {
namespace {

constexpr float kDriveSeconds = 240.0f;

class CameraClearanceTest : public DrivingSceneFixture {};

TEST_F(CameraClearanceTest, TheViewFromBehindIsNeverInsideASolidAlongADriveThroughTheTown) {
  Autoplay([] { return true; });
  Enter("DayScene");

  int framesBehind = 0;
  int pulledIn = 0;
  std::string inside;
  const auto look = [&] {
    // Found afresh: it is off during the walk and the cut scenes, and a new one after each ride.
    const auto* view = engine.FindObjectOfType<platform::VehicleCamera>();
    if (!view || !view->isActiveAndEnabled() || !view->target ||
        view->mode() != platform::VehicleCamera::Mode::ThirdPerson) {
      return;
    }
    ++framesBehind;
    const float nearPlane = view->gameObject().GetComponent<platform::Camera>()->nearClipPlane;
    const glm::vec3 eye = view->transform().position();
    const glm::vec3 bus = view->target->transform().position();
    const float full = std::hypot(view->distance, view->height - view->pivotHeight);
    if (glm::distance(eye, bus + glm::vec3(0.0f, view->pivotHeight, 0.0f)) < full - 0.5f) {
      ++pulledIn;
    }
    for (platform::Collider* solid : platform::Physics::OverlapSphere(eye, nearPlane)) {
      if (inside.empty()) {
        inside = solid->gameObject().name + " at frame " + std::to_string(framesBehind);
      }
    }
  };
  RunUntil([] { return false; }, kDriveSeconds, look);
  EXPECT_GT(framesBehind, 60 * 120) << "the bus drove for two minutes at least";
  EXPECT_TRUE(inside.empty()) << "the view stood inside " << inside;
  EXPECT_GT(pulledIn, 0) << "a building came between the view and the bus somewhere";
  EXPECT_LT(pulledIn, framesBehind / 2) << "on the open road the view keeps its distance";
}

}  // namespace
}  // namespace busline::scenetest
