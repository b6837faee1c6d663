// The line the autopilot steers along: a route's corners pushed out of each turn, never so far
// that short segments cross, measured along its length.
#include <gtest/gtest.h>

#include "autopilot/DrivingLine.h"

namespace busline {
namespace {

TEST(DrivingLineTest, ACornerMovesOutOfItsTurnByTheOffsetOrLessOnShortSegments) {
  const struct {
    const char* what;
    std::vector<glm::vec3> route;
    glm::vec2 corner;
  } cases[] = {
      // North, then east: a right turn whose inside is south-east.
      {"a right turn", {{0, 0, 0}, {0, 0, 40}, {40, 0, 40}}, glm::vec2(-2.83f, 42.83f)},
      {"a left turn", {{0, 0, 0}, {0, 0, 40}, {-40, 0, 40}}, glm::vec2(2.83f, 42.83f)},
      // 0.4 of a 5 m segment: 2 m.
      {"a short leg", {{0, 0, 0}, {0, 0, 40}, {5, 0, 40}}, glm::vec2(-1.41f, 41.41f)},
      {"straight on", {{0, 0, 0}, {0, 0, 20}, {0, 0, 40}}, glm::vec2(0.0f, 20.0f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DrivingLine line(c.route, 4.0f);
    ASSERT_EQ(line.Points().size(), 3u);
    EXPECT_NEAR(line.Points()[1].x, c.corner.x, 0.01f);
    EXPECT_NEAR(line.Points()[1].y, c.corner.y, 0.01f);
    EXPECT_EQ(line.Points().front(), glm::vec2(0.0f)) << "the ends stay where they are";
  }
}

TEST(DrivingLineTest, TurnsAreMeasuredAlongTheLineWithTheirSharpness) {
  const DrivingLine line({{0, 0.2f, 0}, {0, 0.2f, 0.01f}, {0, 0, 30}, {30, 0, 30}}, 0.0f);
  ASSERT_EQ(line.Points().size(), 3u) << "a repeated corner is dropped";
  EXPECT_FLOAT_EQ(line.length(), 60.0f);
  ASSERT_EQ(line.Turns().size(), 1u);
  EXPECT_FLOAT_EQ(line.Turns()[0].at, 30.0f);
  EXPECT_NEAR(line.Turns()[0].degrees, 90.0f, 1e-3f);
  EXPECT_FLOAT_EQ(line.Project({3.0f, 10.0f}), 10.0f);
  EXPECT_FLOAT_EQ(line.Project({40.0f, 33.0f}), 60.0f) << "past the end";
  EXPECT_EQ(line.PointAt(45.0f), glm::vec2(15.0f, 30.0f));
  EXPECT_EQ(line.PointAt(100.0f), glm::vec2(30.0f, 30.0f));
  EXPECT_TRUE(DrivingLine({{1, 0, 1}}, 4.0f).empty());
}

}  // namespace
}  // namespace busline
