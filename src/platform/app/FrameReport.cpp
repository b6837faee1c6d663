/*
 * Collects one record per shown frame and sums them up as a line of text at the end of the run.
 * Shown must be called in the order of the frames, since each time is the gap to the call before.
 * Summary picks which frames count, the driving ones if there were any, and Over computes the
 * figures for that choice.
 */
#include "platform/app/FrameReport.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <numeric>

namespace platform {

namespace {

float Milliseconds(float seconds) {
  return seconds * 1000.0f;
}

// The least value that `percent` of the values do not exceed.
template <class T>
T Percentile(std::vector<T> values, std::size_t percent) {
  if (values.empty()) {
    return T{};
  }
  std::sort(values.begin(), values.end());
  // Rounds the rank up: for 4 values the median has rank (200 + 99) / 100 = 2, the second
  // smallest, and p99 has rank (396 + 99) / 100 = 4, the largest. Below 100 values p99 is
  // therefore the longest frame.
  const std::size_t atOrBelow = (values.size() * percent + 99) / 100;
  return values[std::max<std::size_t>(atOrBelow, 1) - 1];
}

}  // namespace

FrameReport::FrameReport(Clock::time_point processStart) : start(processStart) {}

void FrameReport::Shown(Clock::time_point shown, int scale, int draws, bool driving) {
  // Must run before `first` and `last` are updated, or the gap would be measured from this very
  // frame.
  const float sinceLast = first ? std::chrono::duration<float>(shown - last).count() : 0.0f;
  if (!first) {
    first = shown;
  }
  last = shown;
  frames.push_back({sinceLast, scale, draws, driving});
}

// The first frame has no swap before it: it counts for the time to the first frame alone.
FrameReport::Figures FrameReport::Over(std::optional<bool> driving) const {
  std::vector<float> times;
  std::vector<int> draws;
  std::vector<int> scales;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    const Frame& frame = frames[i];
    // Without a value for `driving`, every frame after the first counts.
    if (!driving || frame.driving == *driving) {
      times.push_back(frame.sinceLast);
      draws.push_back(frame.draws);
      scales.push_back(frame.scale);
    }
  }
  Figures figures;
  figures.frames = times.size();
  const double total = std::accumulate(times.begin(), times.end(), 0.0);
  // Frames over total time, not a mean of rates: gaps of 10, 10 and 30 ms give 3 / 0.05 s = 60
  // fps, though the median is 10 ms. The check keeps an empty choice from dividing by zero.
  figures.fps = total > 0.0 ? static_cast<double>(times.size()) / total : 0.0;
  figures.medianMs = Milliseconds(Percentile(times, 50));
  figures.p99Ms = Milliseconds(Percentile(times, 99));
  figures.longestMs =
      times.empty() ? 0.0f : Milliseconds(*std::max_element(times.begin(), times.end()));
  figures.draws = Percentile(draws, 50);
  figures.scale = Percentile(scales, 50);
  return figures;
}

std::string FrameReport::Summary() const {
  if (!first) {
    return "window: no frame drawn\n";
  }
  const bool drove =
      std::any_of(frames.begin(), frames.end(), [](const Frame& frame) { return frame.driving; });
  // A run of one frame has only its first frame to tell.
  const Frame& only = frames.front();
  // Over skips the first frame, so for a single one the draws and scale are taken from it directly
  // and the times stay 0.
  Figures figures = frames.size() > 1 ? Over(drove ? std::optional(true) : std::nullopt)
                                      : Figures{1, 0.0, 0.0f, 0.0f, 0.0f, only.draws, only.scale};
  std::string line = fmt::format(
      "window: {}{} frames at {:.1f} fps, median frame {:.2f} ms, p99 frame {:.2f} ms, longest "
      "frame {:.2f} ms, first frame after {:.0f} ms, peak memory {:.0f} MB, median {} draws a "
      "frame, 3D at {} %",
      drove ? "driving, " : "", figures.frames, figures.fps, figures.medianMs, figures.p99Ms,
      figures.longestMs, Milliseconds(std::chrono::duration<float>(*first - start).count()),
      PeakMegabytes(), figures.draws, figures.scale);
  if (const Figures before = Over(false); drove && before.frames > 0) {
    line += fmt::format("; before driving {} frames at {:.1f} fps, median frame {:.2f} ms",
                        before.frames, before.fps, before.medianMs);
  }
  return line + "\n";
}

double FrameReport::PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux counts kilobytes
}

}  // namespace platform
