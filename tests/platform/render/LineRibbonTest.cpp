// The GPS band must lie flat just above its points, spread to the right and left of the way it
// runs, and blend width and colour by distance along the line.
#include "platform/render/LineRibbon.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/LineRenderer.h"

namespace {

class LineRibbonTest : public ::testing::Test {
 protected:
  platform::Engine engine;
  platform::LineRenderer* line =
      platform::GameObject::Create("Route")->AddComponent<platform::LineRenderer>();
};

TEST_F(LineRibbonTest, AStraightLineIsAFlatBandOfItsWidthJustAboveIt) {
  line->startWidth = line->endWidth = 2.0f;
  const auto band = platform::LineRibbon::Build({{0, 0, 0}, {0, 0, 10}}, *line);
  ASSERT_EQ(band.size(), 6u);
  for (const platform::RibbonVertex& v : band) {
    EXPECT_FLOAT_EQ(v.position.y, platform::LineRibbon::kLift);
    EXPECT_FLOAT_EQ(std::abs(v.position.x), 1.0f);
  }
  // Left-handed with +Y up: the right of a line running along +Z is +X.
  EXPECT_LT(band[0].position.x, 0.0f);
  EXPECT_GT(band[1].position.x, 0.0f);
}

TEST_F(LineRibbonTest, WidthAndColourBlendByDistanceNotByPointIndex) {
  line->startWidth = 0.0f;
  line->endWidth = 4.0f;
  line->startColor = {1, 0, 0, 1};
  line->endColor = {0, 0, 1, 1};
  // The middle point sits a quarter of the way along.
  const auto band = platform::LineRibbon::Build({{0, 0, 0}, {0, 0, 1}, {0, 0, 4}}, *line);
  ASSERT_EQ(band.size(), 12u);
  const platform::RibbonVertex& middleRight = band[2];  // right[1] of the first segment
  EXPECT_NEAR(middleRight.position.z, 1.0f, 1e-5f);
  EXPECT_NEAR(middleRight.position.x, 0.5f, 1e-5f);
  EXPECT_NEAR(middleRight.color.r, 0.75f, 1e-5f);
  EXPECT_NEAR(middleRight.color.b, 0.25f, 1e-5f);
}

TEST_F(LineRibbonTest, RepeatedVerticalAndTooShortLinesStayFinite) {
  const std::vector<std::vector<glm::vec3>> degenerate{
      {}, {{1, 0, 1}}, {{1, 0, 1}, {1, 0, 1}, {1, 0, 1}}};
  for (const auto& points : degenerate) {
    EXPECT_TRUE(platform::LineRibbon::Build(points, *line).empty()) << points.size();
  }
  const auto band = platform::LineRibbon::Build(
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0, 3, 5}, {5, 3, 5}, {5, 3, 5}}, *line);
  EXPECT_EQ(band.size(), 18u);  // three distinct segments
  EXPECT_TRUE(std::all_of(band.begin(), band.end(), [](const platform::RibbonVertex& v) {
    return std::isfinite(v.position.x) && std::isfinite(v.position.z);
  }));
}

}  // namespace

namespace {

TEST_F(LineRibbonTest, AMinimumWidthWidensOnlyTheNarrowerParts) {
  line->startWidth = 0.5f;
  line->endWidth = 4.0f;
  const auto band = platform::LineRibbon::Build({{0, 0, 0}, {0, 0, 10}}, *line, 3.0f);
  ASSERT_EQ(band.size(), 6u);
  EXPECT_FLOAT_EQ(band[1].position.x - band[0].position.x, 3.0f);  // the start, widened
  EXPECT_FLOAT_EQ(band[2].position.x - band[5].position.x, 4.0f);  // the end, as it was
}

}  // namespace
