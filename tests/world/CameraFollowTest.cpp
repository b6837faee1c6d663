// The orbit camera: its pitch limits and where it stands round its target.
#include "world/CameraFollow.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "support/GameFixture.h"

namespace busline {
namespace {

// Only one turn of 360° is added or taken off before the limits apply. So -370 becomes -10 and 400
// becomes 40, both in range, while -730 becomes -370, is still below the range and ends at -20.
// Wrapping fully would have given -10 there.
TEST(CameraFollowTest, ClampAngleWrapsOnceThenClampsToTheLimits) {
  const struct {
    float angle;
    float clamped;
  } cases[] = {{-370, -10}, {100, 80}, {-30, -20}, {400, 40}, {-730, -20}, {30, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    EXPECT_FLOAT_EQ(CameraFollow::ClampAngle(c.angle, -20, 80), c.clamped);
  }
}

class CameraFollowSceneTest : public testsupport::GameFixture {};

TEST_F(CameraFollowSceneTest, StandsItsDistanceBehindTheTargetAlongItsView) {
  platform::GameObject* target = platform::GameObject::Create("Target");
  target->transform().SetPosition({10.0f, 2.0f, -4.0f});
  auto* camera = platform::GameObject::Create("Camera")->AddComponent<CameraFollow>();
  camera->distance = 8.0f;
  camera->x = 90.0f;   // looking east
  camera->y = 100.0f;  // beyond the pitch limit: held at 80
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(camera->y, 100.0f) << "nothing moves without a target";

  // The limits take effect only in a frame that has a target: y kept its 100 through the step
  // before and drops to 80 in the next.
  camera->target = &target->transform();
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(camera->y, 80.0f);
  const glm::vec3 view = camera->transform().forward();
  EXPECT_NEAR(glm::distance(camera->transform().position(), target->transform().position()), 8.0f,
              1e-4f);
  // At 80° of pitch the unit view vector has a vertical part of -sin 80° = -0.985 and a horizontal
  // part of cos 80° = 0.174, so both bounds sit just inside those values.
  EXPECT_LT(view.y, -0.98f) << "pitched 80° down";
  EXPECT_GT(view.x, 0.17f) << "and turned east";
  const glm::vec3 towardTarget =
      glm::normalize(target->transform().position() - camera->transform().position());
  EXPECT_GT(glm::dot(towardTarget, view), 0.9999f);

  target->transform().SetPosition({0.0f, 0.0f, 0.0f});
  engine.Step(kFrame);
  EXPECT_NEAR(glm::length(camera->transform().position()), 8.0f, 1e-4f) << "follows at once";
}

}  // namespace
}  // namespace busline
