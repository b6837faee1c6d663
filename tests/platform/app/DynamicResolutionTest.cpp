// The 3D view's scale under frames that overrun their time and frames with room: down in small
// steps to 50 % at least, back up to the settings' scale only when a step up fits with room to
// spare, and steady where the machine's cost settles it (no pumping between two sizes).
#include "platform/app/DynamicResolution.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

constexpr float kBudget = 1.0f / 60.0f;

// A machine whose frame costs `fixed` seconds plus `perFullView` times the share of the
// window's pixels the 3D view draws.
struct Machine {
  float fixed = 0.004f;
  float perFullView = 0.02f;

  float FrameAt(int scale) const {
    const float share = static_cast<float>(scale) / 100.0f;
    return fixed + perFullView * share * share;
  }
};

// The scale after each decision, over `decisions` of them.
std::vector<int> Decisions(DynamicResolution& resolution, const Machine& machine, int decisions) {
  std::vector<int> scales;
  for (int i = 0; i < decisions * DynamicResolution::kFramesPerDecision; ++i) {
    resolution.Next(machine.FrameAt(resolution.scale()), kBudget);
    if ((i + 1) % DynamicResolution::kFramesPerDecision == 0) {
      scales.push_back(resolution.scale());
    }
  }
  return scales;
}

TEST(DynamicResolutionTest, SlowFramesStepTheScaleDownInSmallStepsToHalfAtLeast) {
  DynamicResolution resolution(100);
  const std::vector<int> scales = Decisions(resolution, {0.03f, 0.02f}, 20);  // never fits
  int before = 100;
  for (const int scale : scales) {
    EXPECT_LE(before - scale, 2 * DynamicResolution::kStep);
    EXPECT_LE(scale, before);
    before = scale;
  }
  EXPECT_EQ(scales.back(), 50);
  EXPECT_EQ(scales.front(), 90) << "two steps at most at a time";
}

TEST(DynamicResolutionTest, RoomyFramesStepBackUpToTheTopAndNoFurther) {
  DynamicResolution resolution(80);
  Decisions(resolution, {0.03f, 0.02f}, 10);
  ASSERT_EQ(resolution.scale(), 50);
  const std::vector<int> scales = Decisions(resolution, {0.001f, 0.004f}, 20);
  EXPECT_EQ(scales.front(), 50) << "a step up waits for a second roomy decision";
  EXPECT_EQ(scales[1], 55);
  EXPECT_EQ(scales.back(), 80);
}

TEST(DynamicResolutionTest, TheScaleSettlesWhereTheFramesFitAndStaysThere) {
  for (const Machine machine : {Machine{0.004f, 0.02f}, Machine{0.008f, 0.012f},
                                Machine{0.002f, 0.03f}, Machine{0.006f, 0.0106f}}) {
    SCOPED_TRACE(machine.perFullView);
    DynamicResolution resolution(100);
    const std::vector<int> scales = Decisions(resolution, machine, 60);
    const int settled = scales.back();
    for (std::size_t i = scales.size() / 2; i < scales.size(); ++i) {
      EXPECT_EQ(scales[i], settled) << "no pumping after decision " << i;
    }
    EXPECT_LE(machine.FrameAt(settled), DynamicResolution::kTooSlow * kBudget);
    if (settled < 100) {
      EXPECT_GT(machine.FrameAt(settled + 2 * DynamicResolution::kStep), kBudget * 0.9f)
          << "no lower than the frames need";
    }
  }
}

TEST(DynamicResolutionTest, ASingleSlowFrameOrAHalfFullWindowMovesNothing) {
  DynamicResolution resolution(100);
  for (int i = 0; i < 10 * DynamicResolution::kFramesPerDecision; ++i) {
    resolution.Next(i % 7 == 0 ? 0.2f : 0.01f, kBudget);
  }
  EXPECT_EQ(resolution.scale(), 100);
  for (int i = 0; i < DynamicResolution::kFramesPerDecision - 1; ++i) {
    resolution.Next(0.05f, kBudget);
  }
  EXPECT_EQ(resolution.scale(), 100) << "it decides on whole windows of frames";
}

TEST(DynamicResolutionTest, NewSettingsStartAgainAtTheirScale) {
  DynamicResolution resolution(100);
  Decisions(resolution, {0.03f, 0.02f}, 10);
  resolution.Restart(75);
  EXPECT_EQ(resolution.scale(), 75);
  Decisions(resolution, {0.001f, 0.001f}, 10);
  EXPECT_EQ(resolution.scale(), 75);
}

}  // namespace
}  // namespace platform
