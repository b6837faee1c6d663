// The state of the line renderer that the GPS route writes into.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/LineRenderer.h"

namespace platform {
namespace {

using Points = std::vector<glm::vec3>;

class LineRendererTest : public ::testing::Test {
 protected:
  Engine engine;
  LineRenderer* line = GameObject::Create("route")->AddComponent<LineRenderer>();
};

TEST_F(LineRendererTest, StartsEmptyInWorldSpace) {
  EXPECT_EQ(line->positionCount(), 0);
  EXPECT_TRUE(line->positions().empty());
  EXPECT_TRUE(line->useWorldSpace);
}

// The cases run in order on the same line, each starting from the points the one before left: 7,
// 3, 5, 0, then 2 points.
TEST_F(LineRendererTest, ResizingKeepsTheHeadAndFillsNewPointsWithZeros) {
  const Points seven = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0},
                        {5, 0, 0}, {6, 0, 0}, {7, 0, 0}};
  line->SetPositions(seven);
  ASSERT_EQ(line->positionCount(), 7);
  struct Case {
    int count;
    Points expected;
  };
  for (const Case& step : {Case{3, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
                           Case{5, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
                           Case{0, {}}, Case{2, {{0, 0, 0}, {0, 0, 0}}}}) {
    SCOPED_TRACE(step.count);
    // Growing from 3 to 5 must give zeros rather than the old points 4 and 5, so shrinking really
    // drops the tail. Likewise nothing returns after the count has been 0.
    line->SetPositionCount(step.count);
    EXPECT_EQ(line->positionCount(), step.count);
    EXPECT_EQ(line->positions(), step.expected);
  }
}

TEST_F(LineRendererTest, PointsAreSetOneByOneOrAllAtOnce) {
  // The count comes first because SetPosition only writes to existing points and does not extend
  // the line.
  line->SetPositionCount(2);
  line->SetPosition(1, {4, 5, 6});
  EXPECT_EQ(line->GetPosition(0), glm::vec3(0));
  EXPECT_EQ(line->GetPosition(1), glm::vec3(4, 5, 6));
  // A whole new line replaces the old one, shorter or longer.
  line->SetPositions({{1, 1, 1}});
  EXPECT_EQ(line->positions(), (Points{{1, 1, 1}}));
  line->SetPositions({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}});
  EXPECT_EQ(line->positionCount(), 3);
  EXPECT_EQ(line->GetPosition(2), glm::vec3(3, 3, 3));
}

TEST_F(LineRendererTest, AnIndexOutsideTheLineIsCaught) {
  // With two points the valid indices are 0 and 1, so 2 is the first one past the end and -1 the
  // first one before the start. EXPECT_DEATH runs each call in a child process and matches the
  // text against its error output.
  line->SetPositionCount(2);
  EXPECT_DEATH(line->SetPosition(2, {}), "SetPositionCount first");
  EXPECT_DEATH(line->GetPosition(-1), "positionCount");
}

}  // namespace
}  // namespace platform
