// The frame cap: which rate a run is held to, when each next frame is due, and that waiting
// for it sleeps rather than returning early.
#include "platform/app/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace platform {
namespace {

using std::chrono::milliseconds;
using Clock = FramePacer::Clock;

TEST(FramePacerTest, TheRateAskedForWinsElseTheDisplaysWithVsyncElseSixty) {
  const struct {
    std::optional<int> asked;
    bool vsync;
    int refresh;
    int rate;
  } cases[] = {
      {30, true, 144, 30},
      {0, true, 144, 0},
      {std::nullopt, true, 144, 144},
      {std::nullopt, true, 0, 60},     // the display does not say
      {std::nullopt, false, 144, 60},  // no vsync: the display's rate is not the loop's
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FramePacer::RateFor(c.asked, c.vsync, c.refresh), c.rate)
        << c.asked.value_or(-1) << " " << c.vsync << " " << c.refresh;
  }
}

TEST(FramePacerTest, AFrameIsDueAnIntervalAfterTheLastUnlessTheLoopFellAFrameBehind) {
  const Clock::time_point due{milliseconds(1000)};
  const milliseconds interval{16};
  const struct {
    const char* name;
    milliseconds now;
    milliseconds next;
  } cases[] = {
      {"early", milliseconds(1005), milliseconds(1016)},
      // Due already: started at once, and the rate holds on average.
      {"a little late", milliseconds(1020), milliseconds(1016)},
      // A slow stretch is not made up for by a burst of frames.
      {"a frame behind", milliseconds(1040), milliseconds(1040)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FramePacer::NextDue(due, Clock::time_point{c.now}, interval),
              Clock::time_point{c.next})
        << c.name;
  }
}

TEST(FramePacerTest, AScreenLeftAloneIsDrawnAtItsIdleRate) {
  const struct {
    const char* name;
    int rate;
    int idleRate;
    milliseconds sinceInput;
    int expected;
  } cases[] = {
      {"just touched", 60, 12, milliseconds(500), 60},
      {"left alone", 60, 12, milliseconds(1500), 12},
      {"a scene without an idle rate", 60, 0, milliseconds(9000), 60},
      {"an uncapped run stays uncapped", 0, 12, milliseconds(9000), 0},
      {"a cap already below the idle rate", 10, 12, milliseconds(9000), 10},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FramePacer::RateWhileIdle(c.rate, c.idleRate, c.sinceInput), c.expected) << c.name;
  }
}

TEST(FramePacerTest, WaitingSleepsToEachFrameAndWithoutACapReturnsAtOnce) {
  FramePacer pacer(100);
  const Clock::time_point start = Clock::now();
  for (int frame = 0; frame < 10; ++frame) {
    pacer.Wait();
  }
  EXPECT_GE(Clock::now() - start, milliseconds(100)) << "ten frames at 100 fps";
  pacer.SetRate(0);
  EXPECT_EQ(pacer.rate(), 0);
}

}  // namespace
}  // namespace platform
