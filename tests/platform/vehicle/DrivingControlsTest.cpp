// The driving controls keep every input in range, whatever writes it.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/vehicle/DrivingControls.h"

namespace platform {
namespace {

// One raw number goes through the steering, throttle and brake setters, and each getter is
// compared with the range it must keep: -1 to 1 for steering, 0 to 1 for both pedals. A separate
// test sets every input and checks that Release puts the numbers back to zero and the handbrake
// off.
struct PedalCase {
  float written;
  float steering;
  float pedal;  // throttle and brake alike
};

class DrivingControlsClamp : public ::testing::TestWithParam<PedalCase> {};

TEST_P(DrivingControlsClamp, KeepsEveryInputInItsRange) {
  const PedalCase& c = GetParam();
  DrivingControls controls;
  controls.SetSteering(c.written);
  controls.SetThrottle(c.written);
  controls.SetBrake(c.written);
  EXPECT_FLOAT_EQ(controls.steering(), c.steering);
  EXPECT_FLOAT_EQ(controls.throttle(), c.pedal);
  EXPECT_FLOAT_EQ(controls.brake(), c.pedal);
}

// -0.4 is a valid steering value but reads 0 on a pedal. NaN compares false with any bound, so a
// plain pair of less-than tests would let it through; it has to come out as 0.
INSTANTIATE_TEST_SUITE_P(Inputs, DrivingControlsClamp,
                         ::testing::Values(PedalCase{0.5f, 0.5f, 0.5f}, PedalCase{3.0f, 1.0f, 1.0f},
                                           PedalCase{-0.4f, -0.4f, 0.0f},
                                           PedalCase{-7.0f, -1.0f, 0.0f},
                                           PedalCase{std::nanf(""), 0.0f, 0.0f}));

TEST(DrivingControls, ReleaseLetsGoOfEverything) {
  DrivingControls controls;
  controls.SetSteering(-1.0f);
  controls.SetThrottle(1.0f);
  controls.SetBrake(1.0f);
  controls.SetHandbrake(true);
  controls.Release();
  EXPECT_EQ(controls.steering(), 0.0f);
  EXPECT_EQ(controls.throttle(), 0.0f);
  EXPECT_EQ(controls.brake(), 0.0f);
  EXPECT_FALSE(controls.handbrake());
}

}  // namespace
}  // namespace platform
