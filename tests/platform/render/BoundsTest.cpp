// The boxes that hand each draw its lamps: a turned mesh keeps all its corners inside its box,
// and a lamp reaches a box exactly when its range reaches the nearest point of it.
#include "platform/render/Bounds.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using platform::Bounds;

TEST(BoundsTest, ATurnedAndMovedBoxStillHoldsEveryCorner) {
  const Bounds unit = Bounds::Of({{-1, 0, -2}, {1, 3, 2}});
  const glm::mat4 placed = glm::rotate(glm::translate(glm::mat4(1.0f), {10, 0, 5}),
                                       glm::radians(90.0f), glm::vec3(0, 1, 0));
  const Bounds world = unit.Transformed(placed);
  EXPECT_NEAR(world.min.x, 8.0f, 1e-4f);
  EXPECT_NEAR(world.max.x, 12.0f, 1e-4f);
  EXPECT_NEAR(world.min.z, 4.0f, 1e-4f);
  EXPECT_NEAR(world.max.z, 6.0f, 1e-4f);
  EXPECT_NEAR(world.max.y, 3.0f, 1e-4f);
  EXPECT_EQ(Bounds::Of({}).min, glm::vec3(0.0f));
}

TEST(BoundsTest, ALampTouchesABoxWhenItsRangeReachesTheNearestPoint) {
  const Bounds box{{0, 0, 0}, {10, 4, 10}};
  const struct {
    glm::vec3 lamp;
    float range;
    bool touches;
  } cases[] = {{{5, 2, 5}, 0.1f, true},    // inside
               {{5, 9, 5}, 5.5f, true},    // above the roof, reaching it
               {{5, 9, 5}, 4.5f, false},   // above the roof, short of it
               {{13, 7, 13}, 5.9f, true},  // off the corner: 3, 3, 3 away is 5.2
               {{13, 7, 13}, 5.0f, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(box.Touches(c.lamp, c.range), c.touches) << c.lamp.x << " " << c.range;
  }
}

}  // namespace
