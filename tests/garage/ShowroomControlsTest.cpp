// Turning the showroom's bus by dragging: the turn follows the drag, runs on after it and comes
// to rest; the drag panel turns the bus and the platform under it; left alone, both spin slowly
// until the first drag.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "garage/BaseRotate.h"
#include "garage/DragRotateObject.h"
#include "garage/UIDrage.h"
#include "platform/core/GameObject.h"
#include "support/GameFixture.h"

namespace busline {
namespace {

class ShowroomControlsTest : public testsupport::GameFixture {
 protected:
  // Degrees the object has turned about its up axis, anticlockwise seen from above.
  static float Yaw(const DragRotateObject& turn) {
    const glm::vec3 forward = turn.transform().rotation() * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(forward.x, forward.z));
  }

  static DragRotateObject& Turnable(const char* name) {
    auto* turn = platform::GameObject::Create(name)->AddComponent<DragRotateObject>();
    turn->rotationSpeed = 0.5f;
    turn->rotationDamping = 60.0f;  // a degree a frame at 60 frames a second
    return *turn;
  }

  static platform::PointerEventData Moved(float x) {
    platform::PointerEventData event;
    event.delta = {x, 0.0f};
    return event;
  }
};

TEST_F(ShowroomControlsTest, ADragTurnsTheBusAndTheTurnRunsOnSlowingToRest) {
  DragRotateObject& bus = Turnable("Bus");
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(Yaw(bus), 0.0f) << "still before any drag";

  bus.OnDrag(Moved(10.0f));
  EXPECT_FLOAT_EQ(bus._rotationVelocity, 5.0f);
  EXPECT_NEAR(Yaw(bus), 5.0f, 1e-4f);
  // The inertia turns by the velocity less a degree each frame: 4, 3, 2, 1, then rest.
  float expected = 5.0f;
  for (float step : {4.0f, 3.0f, 2.0f, 1.0f}) {
    engine.Step(kFrame);
    expected += step;
    EXPECT_NEAR(Yaw(bus), expected, 1e-3f);
  }
  engine.RunFor(1.0f, kFrame);
  EXPECT_FLOAT_EQ(bus._rotationVelocity, 0.0f) << "at rest, not rocking";
  EXPECT_NEAR(Yaw(bus), 15.0f, 1e-3f);

  bus.OnBeginDrag(Moved(0.0f));
  bus.OnDrag(Moved(-4.0f));
  engine.Step(kFrame);
  EXPECT_NEAR(Yaw(bus), 13.0f, 1e-3f) << "held by the finger, no inertia";
}

TEST_F(ShowroomControlsTest, ThePanelTurnsTheBusAndThePlatformAndTheLastMoveOnceMore) {
  DragRotateObject& bus = Turnable("Bus");
  DragRotateObject& platform = Turnable("Platform");
  auto* panel = platform::GameObject::Create("Panel")->AddComponent<UIDrage>();
  panel->targetObject = &bus;
  panel->OnDrag(Moved(2.0f));
  EXPECT_NEAR(Yaw(bus), 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(Yaw(platform), 0.0f) << "without a platform set, the bus alone";

  panel->baseGround = &platform;
  panel->OnDrag(Moved(2.0f));
  panel->OnEndDrag(Moved(2.0f));
  EXPECT_NEAR(Yaw(bus), 3.0f, 1e-4f);
  EXPECT_NEAR(Yaw(platform), 2.0f, 1e-4f);
}

TEST_F(ShowroomControlsTest, TheShowroomSpinsByItselfUntilThePanelIsFirstDragged) {
  DragRotateObject& bus = Turnable("Bus");
  DragRotateObject& platform = Turnable("Platform");
  for (DragRotateObject* turn : {&bus, &platform}) {
    turn->gameObject().AddComponent<BaseRotate>()->rotaion = {0.0f, 12.0f, 0.0f};
  }
  auto* panel = platform::GameObject::Create("Panel")->AddComponent<UIDrage>();
  panel->targetObject = &bus;
  panel->baseGround = &platform;
  for (DragRotateObject* turn : {&bus, &platform}) {
    panel->spinners.emplace_back(turn->gameObject().GetComponent<BaseRotate>());
  }
  engine.RunFor(1.0f, kFrame);
  EXPECT_NEAR(std::abs(Yaw(bus)), 12.0f, 0.3f) << "a second at 12 degrees a second";
  EXPECT_NEAR(Yaw(platform), Yaw(bus), 1e-3f) << "together";

  panel->OnDrag(Moved(0.0f));
  const float dragged = Yaw(bus);
  engine.RunFor(1.0f, kFrame);
  EXPECT_NEAR(Yaw(bus), dragged, 1e-4f) << "the player turns it from now on";
  EXPECT_NEAR(Yaw(platform), dragged, 1e-3f);
}

}  // namespace
}  // namespace busline
