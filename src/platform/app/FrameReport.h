// The window run's figures as a player sees them, printed when it ends: frames timed from one
// buffer swap to the next (the cap's wait and the swap's own included), the first frame from the
// process's start, the 3D view's scale and the mesh draws. Driving, once a driving camera
// follows a bus, is reported apart from what came before it (the walk to the bus, the menus),
// which draws a lighter scene at a higher rate.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class FrameReport {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FrameReport(Clock::time_point processStart);

  // A frame on screen at `shown` (its swap done), its 3D view drawn at `scale` percent with
  // `draws` mesh draws; `driving` if a driving camera followed a bus in it.
  void Shown(Clock::time_point shown, int scale, int draws, bool driving);
  // One line: "window: driving, N frames at F fps, median frame M ms, p99 frame P ms, longest
  // frame L ms, first frame after T ms, peak memory B MB, median D draws a frame, 3D at S %", and
  // after it the frames before driving; without driving, the same figures over every frame.
  std::string Summary() const;

  // The run's peak resident memory.
  static double PeakMegabytes();

 private:
  struct Frame {
    float sinceLast = 0.0f;  // seconds since the swap before, 0 for the first
    int scale = 0;
    int draws = 0;
    bool driving = false;
  };
  struct Figures {
    std::size_t frames = 0;
    double fps = 0.0;
    float medianMs = 0.0f;
    float p99Ms = 0.0f;
    float longestMs = 0.0f;
    int draws = 0;
    int scale = 0;
  };
  // Over the frames with this `driving` flag, or over all of them.
  Figures Over(std::optional<bool> driving) const;

  Clock::time_point start;
  std::optional<Clock::time_point> first;
  Clock::time_point last;
  std::vector<Frame> frames;
};

}  // namespace platform
