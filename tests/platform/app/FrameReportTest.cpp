// The window's summary line: frames timed from swap to swap, driving reported apart from the
// walk before it, the first frame from the process's start, and the 3D view's median scale.
#include "platform/app/FrameReport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace platform {
namespace {

using std::chrono::milliseconds;

TEST(FrameReportTest, DrivingIsReportedApartFromTheFramesBeforeIt) {
  const FrameReport::Clock::time_point start{};
  FrameReport report(start);
  FrameReport::Clock::time_point at = start + milliseconds(400);
  report.Shown(at, 100, 30, false);
  for (int i = 0; i < 10; ++i) {  // the walk: 10 ms frames
    at += milliseconds(10);
    report.Shown(at, 100, 40, false);
  }
  for (int i = 0; i < 100; ++i) {  // driving: 20 ms frames, one of 50 ms, 90 % of them at 80 %
    at += milliseconds(i == 50 ? 50 : 20);
    report.Shown(at, i < 90 ? 80 : 100, 300, true);
  }
  const std::string line = report.Summary();
  EXPECT_NE(line.find("window: driving, 100 frames at 49.3 fps, median frame 20.00 ms, p99 "
                      "frame 20.00 ms, longest frame 50.00 ms, first frame after 400 ms"),
            std::string::npos)
      << line;
  EXPECT_NE(line.find("median 300 draws a frame, 3D at 80 %"), std::string::npos) << line;
  EXPECT_NE(line.find("; before driving 10 frames at 100.0 fps, median frame 10.00 ms"),
            std::string::npos)
      << line;
}

TEST(FrameReportTest, WithoutDrivingEveryFrameCountsAndTheP99IsTheSlowSwaps) {
  const FrameReport::Clock::time_point start{};
  FrameReport report(start);
  FrameReport::Clock::time_point at = start + milliseconds(250);
  report.Shown(at, 100, 5, false);
  for (int i = 0; i < 100; ++i) {
    at += milliseconds(i < 98 ? 16 : 40);
    report.Shown(at, 100, 5, false);
  }
  const std::string line = report.Summary();
  EXPECT_EQ(line.find("driving"), std::string::npos) << line;
  EXPECT_NE(line.find("window: 100 frames at"), std::string::npos) << line;
  EXPECT_NE(line.find("p99 frame 40.00 ms, longest frame 40.00 ms, first frame after 250 ms"),
            std::string::npos)
      << line;
}

TEST(FrameReportTest, ARunOfOneFrameTellsItsFirstFrame) {
  const FrameReport::Clock::time_point start{};
  FrameReport report(start);
  EXPECT_EQ(report.Summary(), "window: no frame drawn\n");
  report.Shown(start + milliseconds(123), 70, 12, false);
  const std::string line = report.Summary();
  EXPECT_NE(line.find("first frame after 123 ms"), std::string::npos) << line;
  EXPECT_NE(line.find("median 12 draws a frame, 3D at 70 %"), std::string::npos) << line;
}

}  // namespace
}  // namespace platform
