// The game as a player starts it: the built executable in a window on a virtual X server, the
// open world at 1280×720 with the town in view and the autopilot driving, the splash and the
// menu. Reports the median frame time, the time from the process's start to its first drawn
// frame and the peak resident memory, as the game itself measures them at the end of a run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include <sys/resource.h>

namespace {

struct RunFigures {
  double medianFrameMs = 0.0;
  double firstFrameMs = 0.0;
  double peakMegabytes = 0.0;
  double wallSeconds = 0.0;
  double cpuSeconds = 0.0;  // of the game and its virtual display together
};

// CPU seconds the finished children of this process have used so far.
double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

// Under xvfb-run when it is there (the install script adds it), else on the display in use.
std::optional<std::string> DisplayPrefix() {
  if (OnPath("xvfb-run")) {
    return std::string("xvfb-run -a -s \"-screen 0 1280x720x24\" ");
  }
  if (std::getenv("DISPLAY") != nullptr) {
    return std::string();
  }
  return std::nullopt;
}

// Runs the game for `frames` frames and reads the line it prints at the end of a run; with
// `frames` 0, for as long as `flags` say, in real time, as a player sees it.
std::optional<RunFigures> RunGame(const std::string& prefix, int frames, const std::string& flags) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "busline-bench-window";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string screenshot = frames > 0 ? " --screenshot \"" + (folder / "frame.png").string() +
                                                  "\" --frames " + std::to_string(frames)
                                            : std::string();
  const std::string command = prefix + "\"" BUSLINE_EXECUTABLE "\" " + flags + screenshot +
                              " --data-dir \"" + (folder / "data").string() + "\" 2>/dev/null";
  const double cpuBefore = ChildrenCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return std::nullopt;
  }
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    output += buffer;
  }
  const int status = pclose(pipe);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  std::filesystem::remove_all(folder);
  const std::regex summary(
      R"(median frame ([0-9.]+) ms, first frame after ([0-9.]+) ms, peak memory ([0-9.]+) MB)");
  std::smatch match;
  if (status != 0 || !std::regex_search(output, match, summary)) {
    return std::nullopt;
  }
  return RunFigures{std::stod(match[1]), std::stod(match[2]), std::stod(match[3]), wall.count(),
                    ChildrenCpuSeconds() - cpuBefore};
}

void Measure(benchmark::State& state, int frames, const std::string& flags) {
  const std::optional<std::string> prefix = DisplayPrefix();
  if (!prefix) {
    state.SkipWithError("no xvfb-run and no DISPLAY: the window cannot be measured");
    return;
  }
  double medianFrameMs = 0.0;
  double firstFrameMs = 0.0;
  double peakMegabytes = 0.0;
  for (auto _ : state) {
    const std::optional<RunFigures> figures = RunGame(*prefix, frames, flags);
    if (!figures) {
      state.SkipWithError("the game did not run to its screenshot");
      return;
    }
    state.SetIterationTime(figures->wallSeconds);
    medianFrameMs += figures->medianFrameMs;
    firstFrameMs += figures->firstFrameMs;
    peakMegabytes += figures->peakMegabytes;
  }
  // Each figure is the mean over the runs.
  const auto mean = [](double sum) {
    return benchmark::Counter(sum, benchmark::Counter::kAvgIterations);
  };
  if (frames > 1) {  // a single frame is the scene's first, which says nothing of the rest
    state.counters["median_frame_ms"] = mean(medianFrameMs);
  }
  state.counters["first_frame_ms"] = mean(firstFrameMs);
  state.counters["peak_rss_MB"] = mean(peakMegabytes);
}

// Twenty seconds of the open world with the autopilot walking to the bus and driving off, by
// day and by night (street lamps and headlights).
void BM_OpenWorldFrames(benchmark::State& state) {
  Measure(state, 1200, "--scene DayScene --autoplay");
}
BENCHMARK(BM_OpenWorldFrames)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

void BM_NightWorldFrames(benchmark::State& state) {
  Measure(state, 1200, "--scene NightScene --autoplay");
}
BENCHMARK(BM_NightWorldFrames)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

// Start to the first frame: the whole process, a virtual display's start included in the
// iteration time, the game's own figure (from main to the first frame drawn) as a counter.
void BM_StartToFirstFrame(benchmark::State& state) {
  Measure(state, 1, "--scene DayScene");
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The same without opening a sound device, which on a machine without a sound card costs the
// failed probe of its drivers before the silent fallback.
void BM_StartToFirstFrameMuted(benchmark::State& state) {
  Measure(state, 1, "--scene DayScene --mute");
}
BENCHMARK(BM_StartToFirstFrameMuted)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The splash as `make play` opens it (its first frame), and ten seconds of the menu.
void BM_SplashFirstFrame(benchmark::State& state) {
  Measure(state, 1, "--mute");
}
BENCHMARK(BM_SplashFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_MenuFrames(benchmark::State& state) {
  Measure(state, 600, "--scene Main --mute");
}
BENCHMARK(BM_MenuFrames)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

// Ten seconds of the garage: the showroom's bus on its turntable behind the upgrade panel.
void BM_GarageFrames(benchmark::State& state) {
  Measure(state, 600, "--scene Selection --mute");
}
BENCHMARK(BM_GarageFrames)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

// A screen left alone for ten seconds of real time: the cores it keeps busy (the game and the
// virtual display's drawing together; a frame cap keeps this below one), and its memory.
void MeasureIdle(benchmark::State& state, const std::string& scene) {
  const std::optional<std::string> prefix = DisplayPrefix();
  if (!prefix) {
    state.SkipWithError("no xvfb-run and no DISPLAY: the window cannot be measured");
    return;
  }
  double cores = 0.0;
  double peakMegabytes = 0.0;
  for (auto _ : state) {
    const std::optional<RunFigures> figures =
        RunGame(*prefix, 0, "--scene " + scene + " --mute --seconds 10");
    if (!figures) {
      state.SkipWithError("the game did not run its ten seconds");
      return;
    }
    state.SetIterationTime(figures->wallSeconds);
    cores += figures->cpuSeconds / figures->wallSeconds;
    peakMegabytes += figures->peakMegabytes;
  }
  state.counters["cores_busy"] = benchmark::Counter(cores, benchmark::Counter::kAvgIterations);
  state.counters["peak_rss_MB"] =
      benchmark::Counter(peakMegabytes, benchmark::Counter::kAvgIterations);
}

void BM_MenuIdle(benchmark::State& state) {
  MeasureIdle(state, "Main");
}
BENCHMARK(BM_MenuIdle)->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);

void BM_GarageIdle(benchmark::State& state) {
  MeasureIdle(state, "Selection");
}
BENCHMARK(BM_GarageIdle)->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
