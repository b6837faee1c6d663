#include "platform/app/AppLoop.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kUnfocusedFrame{30};

float SecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<float>(to - from).count();
}

// The work of each frame (stepping, drawing, presenting) and the time to the first one drawn,
// reported at the end of a run so a player or a benchmark sees the speed.
struct FrameTimes {
  Clock::time_point start = Clock::now();
  std::optional<float> firstFrame;
  std::vector<float> frames;

  void Add(float seconds, Clock::time_point now) {
    frames.push_back(seconds);
    if (!firstFrame) {
      firstFrame = SecondsBetween(start, now);
    }
  }

  std::string Summary() {
    if (frames.empty()) {
      return "window: no frame drawn\n";
    }
    std::sort(frames.begin(), frames.end());
    return fmt::format("window: {} frames, median frame {:.2f} ms, first frame after {:.0f} ms\n",
                       frames.size(), frames[frames.size() / 2] * 1000.0f, *firstFrame * 1000.0f);
  }
};

bool RunIsOver(const AppOptions& options, const HeadlessGame& game, double startTime) {
  const HeadlessOptions& run = options.game;
  const bool ridesDone = run.rides && game.completedRides() >= *run.rides;
  const bool timeUp = run.seconds && Time::preciseTime() - startTime >= *run.seconds;
  return ridesDone || timeUp;
}

int WriteScreenshot(const Renderer& renderer, const std::filesystem::path& file,
                    std::ostream& err) {
  const Renderer::Pixels pixels = renderer.ReadPixels();
  if (!PngWriter::WriteBottomUp(file, pixels.size.x, pixels.size.y, pixels.rgba)) {
    err << "busline: cannot write the screenshot \"" << file.string() << "\"\n";
    return 5;
  }
  return 0;
}

}  // namespace

int AppLoop::Run(const AppOptions& options, const HeadlessGame& game, std::ostream& out,
                 std::ostream& err) {
  FrameTimes times;
  const std::unique_ptr<Window> window = Window::Open(options.window);
  if (!window) {
    err << "busline: no window could be opened (see the log); --headless runs without one\n";
    return 4;
  }
  Engine engine;
  const Renderer& renderer = engine.EmplaceModule<Renderer>();
  if (const int code = HeadlessRunner::Enter(engine, options.game, game, err); code != 0) {
    return code;
  }
  const double startTime = Time::preciseTime();
  Clock::time_point last = Clock::now();
  for (int frame = 1; !window->closeRequested(); ++frame) {
    window->PumpEvents();
    const Clock::time_point begin = Clock::now();
    const float real = SecondsBetween(last, begin);
    last = begin;
    // A screenshot shows the same moment on every machine; a player gets real time.
    const float dt = options.screenshot ? options.game.frameTime : real;
    engine.Step(window->focused() ? dt : 0.0f);
    if (options.screenshot && frame >= options.frames) {
      times.Add(SecondsBetween(begin, Clock::now()), Clock::now());
      out << times.Summary();
      return WriteScreenshot(renderer, *options.screenshot, err);
    }
    window->Present();
    if (!window->focused()) {
      // Vsync may be off or ignored for a hidden window: do not spin a core on a paused game.
      std::this_thread::sleep_for(kUnfocusedFrame);
    }
    times.Add(SecondsBetween(begin, Clock::now()), Clock::now());
    if (const int code = HeadlessRunner::MissingSceneCode(engine, err); code != 0) {
      return code;
    }
    if (RunIsOver(options, game, startTime)) {
      break;
    }
  }
  out << times.Summary();
  return 0;
}

}  // namespace platform
