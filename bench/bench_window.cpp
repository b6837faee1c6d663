// The game as a player starts it: the built executable in a window on a virtual X server at
// 1280×720, driving the open world by day and by night (a player with rides behind them, so
// the bus is theirs from the first frame) at each graphics preset, without a frame cap and held
// to 60 fps, with its dynamic resolution at work; the walk to the bus of a new player apart; the
// default on two cores; and the splash's first frame, the frames of the menu and of the garage
// at the default preset, and those two left alone for ten seconds as a player gets them (frame
// cap on). Prints one table: the time from the process's start to the first frame with sound
// and without (--mute), the frame rate, the median and 99th-percentile time from one buffer
// swap to the next, the 3D view's median scale, the CPU time per frame (user + system time of
// the whole process, every renderer thread included), the cores that keeps busy (CPU time over
// wall time) and the peak resident memory.
//
// `bench_window --compare=BUSLINE` runs another build of the game as well, row for row and back
// to back with this one (the build before a change, for its ratios, which the table shows): at
// each preset and cap, or once per scene, uncapped, if that build knows no --fps. The last column
// is the mesh draws of the median frame, for a build that says.
// `--seconds=N` (default 20) and `--first-runs=N` (default 3) set the length of the runs;
// `--rounds=N` (default 1) runs the whole table N times, the builds' rows alternating, and shows
// each figure's median over the rounds, so that a machine busy with other work weighs on both
// builds alike; `--two-cores=A,B` names the two cores of the two-core row (default: the last two
// this process may run on).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();

struct Settings {
  std::string compare;  // another build's executable, or none
  int seconds = 20;
  int firstRuns = 3;
  int rounds = 1;
  std::vector<int> twoCores;
};
Settings settings;

// A virtual X server for the whole benchmark, so that each run of the game is a child of this
// process and its own CPU time and memory can be read when it exits.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    if (std::getenv("DISPLAY") != nullptr && !OnPath("Xvfb")) {
      name = std::getenv("DISPLAY");
      return;
    }
    int numberPipe[2];
    if (!OnPath("Xvfb") || pipe(numberPipe) != 0) {
      return;
    }
    server = fork();
    if (server == 0) {
      close(numberPipe[0]);
      const std::string fd = std::to_string(numberPipe[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(numberPipe[1]);
    std::string number;
    char c = 0;
    while (read(numberPipe[0], &c, 1) == 1 && c != '\n') {
      number += c;
    }
    close(numberPipe[0]);
    if (!number.empty()) {
      name = ":" + number;
    }
  }
  ~VirtualDisplay() {
    if (server > 0) {
      kill(server, SIGTERM);
      waitpid(server, nullptr, 0);
    }
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::optional<std::string>& display() const { return name; }

 private:
  static bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
  }

  pid_t server = -1;
  std::optional<std::string> name;
};

VirtualDisplay& Display() {
  static VirtualDisplay display;
  return display;
}

// One run of the game: what it printed and what the system counted for it.
struct Process {
  std::string output;
  double cpuSeconds = 0.0;
  double wallSeconds = 0.0;
  double peakMegabytes = 0.0;
  bool succeeded = false;
};

// `cores`: the CPUs the game may run on, none for all.
Process RunProcess(const std::vector<std::string>& arguments, const std::vector<int>& cores = {}) {
  Process result;
  int outputPipe[2];
  if (pipe(outputPipe) != 0) {
    return result;
  }
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (!cores.empty()) {
      cpu_set_t allowed;
      CPU_ZERO(&allowed);
      for (const int core : cores) {
        CPU_SET(core, &allowed);
      }
      sched_setaffinity(0, sizeof allowed, &allowed);
    }
    dup2(outputPipe[1], STDOUT_FILENO);
    const int nothing = open("/dev/null", O_WRONLY);
    dup2(nothing, STDERR_FILENO);
    close(outputPipe[0]);
    setenv("DISPLAY", Display().display()->c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(outputPipe[1]);
  char buffer[512];
  ssize_t count = 0;
  while ((count = read(outputPipe[0], buffer, sizeof buffer)) > 0) {
    result.output.append(buffer, static_cast<std::size_t>(count));
  }
  close(outputPipe[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  result.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  result.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux counts KB
  result.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

// What the game prints at the end of a run: over its driving when it drove, else over every
// frame; an older build leaves out the rate, the p99, the draws and the scale.
struct Summary {
  double frames = kUnknown;  // every frame shown, driving or not
  double fps = kUnknown;
  double medianMs = kUnknown;
  double p99Ms = kUnknown;
  double firstMs = kUnknown;
  double draws = kUnknown;      // of meshes, the median frame's
  double scale = kUnknown;      // of the 3D view, percent
  double beforeFps = kUnknown;  // before driving (the walk to the bus)
  double beforeMedianMs = kUnknown;
};

std::optional<Summary> Parse(const std::string& output) {
  const std::regex line(
      R"(window: (?:driving, )?([0-9]+) frames(?: at ([0-9.]+) fps)?, median frame ([0-9.]+) ms)"
      R"((?:, p99 frame ([0-9.]+) ms)?(?:, longest frame [0-9.]+ ms)?, first frame after ([0-9.]+) ms)");
  std::smatch match;
  if (!std::regex_search(output, match, line)) {
    return std::nullopt;
  }
  const auto number = [](const std::ssub_match& group) {
    return group.matched ? std::stod(group) : kUnknown;
  };
  Summary summary;
  summary.frames = number(match[1]);
  summary.fps = number(match[2]);
  summary.medianMs = number(match[3]);
  summary.p99Ms = number(match[4]);
  summary.firstMs = number(match[5]);
  std::smatch more;
  if (std::regex_search(output, more, std::regex(R"(median ([0-9]+) draws a frame)"))) {
    summary.draws = number(more[1]);
  }
  if (std::regex_search(output, more, std::regex(R"(3D at ([0-9]+) %)"))) {
    summary.scale = number(more[1]);
  }
  if (std::regex_search(output, more,
                        std::regex(R"(before driving ([0-9]+) frames at ([0-9.]+) fps, median )"
                                   R"(frame ([0-9.]+) ms)"))) {
    summary.frames += number(more[1]);
    summary.beforeFps = number(more[2]);
    summary.beforeMedianMs = number(more[3]);
  }
  return summary;
}

// A build of the game and the row of the table it runs for.
struct Row {
  std::string build;  // "this" or "base"
  std::string executable;
  std::string scene;   // empty: where the game starts (the splash)
  std::string preset;  // empty: a build without presets
  std::optional<int> fps;
  bool autoplay = true;
  bool framesToo = true;  // else only the first frame is measured
  // A screen left alone for this many seconds of real time, as a player gets it (the frame cap
  // of the display or of the settings): its frames, the cores it keeps busy and its memory.
  std::optional<int> idleSeconds = std::nullopt;
  // A new player, who walks to the bus before driving: the walk's figures are the row's.
  bool walk = false;
  std::vector<int> cores = {};  // the CPUs the game may run on, none for all
};

struct Measured {
  Process process;
  Summary summary;
};

// A player with rides behind them starts in the bus; a new one walks to it first.
void WriteProgress(const Row& row, const std::filesystem::path& data) {
  if (row.walk || !row.autoplay) {
    return;
  }
  for (const char* key : {"CompletedRides", "FirstFiveRidesCount"}) {
    RunProcess({row.executable, "prefs", "set", key, key[0] == 'C' ? "7" : "5", "--data-dir",
                data.string()});
  }
}

// With `seconds`, a run of that long in real time, as a player plays; without, one frame.
std::optional<Measured> RunGame(const Row& row, std::optional<int> seconds, bool mute) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("busline-bench-window-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "data");
  if (!row.preset.empty()) {
    std::ofstream(folder / "data" / "graphics.json") << R"({"preset": ")" << row.preset << "\"}";
  }
  WriteProgress(row, folder / "data");
  std::vector<std::string> arguments{row.executable, "--data-dir", (folder / "data").string()};
  if (seconds) {
    arguments.insert(arguments.end(), {"--seconds", std::to_string(*seconds)});
  } else {
    arguments.insert(arguments.end(),
                     {"--screenshot", (folder / "frame.png").string(), "--frames", "1"});
  }
  if (!row.scene.empty()) {
    arguments.insert(arguments.end(), {"--scene", row.scene});
  }
  if (row.autoplay) {
    arguments.push_back("--autoplay");
  }
  if (row.fps) {
    arguments.insert(arguments.end(), {"--fps", std::to_string(*row.fps)});
  }
  if (mute) {
    arguments.push_back("--mute");
  }
  Process process = RunProcess(arguments, row.cores);
  std::filesystem::remove_all(folder);
  const std::optional<Summary> summary = Parse(process.output);
  if (!process.succeeded || !summary) {
    return std::nullopt;
  }
  return Measured{std::move(process), *summary};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? kUnknown : values[values.size() / 2];
}

// The first frame with sound and without, as the medians of some one-frame runs, and the CPU
// and wall time such a run takes, which the long run's frames are measured without.
struct StartFigures {
  double firstMs = kUnknown;
  double firstMutedMs = kUnknown;
  double cpuSeconds = 0.0;
  double wallSeconds = 0.0;
};

std::optional<StartFigures> MeasureStart(const Row& row) {
  std::vector<double> first;
  std::vector<double> firstMuted;
  std::vector<double> cpu;
  std::vector<double> wall;
  for (int run = 0; run < settings.firstRuns; ++run) {
    for (const bool mute : {false, true}) {
      const std::optional<Measured> measured = RunGame(row, std::nullopt, mute);
      if (!measured) {
        return std::nullopt;
      }
      (mute ? firstMuted : first).push_back(measured->summary.firstMs);
      if (!mute) {
        cpu.push_back(measured->process.cpuSeconds);
        wall.push_back(measured->process.wallSeconds);
      }
    }
  }
  return StartFigures{Median(first), Median(firstMuted), Median(cpu), Median(wall)};
}

void MeasureIdle(benchmark::State& state, const Row& row) {
  for (auto _ : state) {
    const std::optional<Measured> run = RunGame(row, row.idleSeconds, true);
    if (!run) {
      state.SkipWithError("the game did not run its seconds");
      return;
    }
    state.SetIterationTime(run->process.wallSeconds);
    state.counters["fps"] = run->summary.fps;
    state.counters["median_ms"] = run->summary.medianMs;
    state.counters["p99_ms"] = run->summary.p99Ms;
    state.counters["cores"] = run->process.cpuSeconds / run->process.wallSeconds;
    state.counters["peak_MB"] = run->process.peakMegabytes;
  }
}

void MeasureRow(benchmark::State& state, const Row& row) {
  if (!Display().display()) {
    state.SkipWithError("no Xvfb and no DISPLAY: the window cannot be measured");
    return;
  }
  if (row.idleSeconds) {
    MeasureIdle(state, row);
    return;
  }
  for (auto _ : state) {
    const std::optional<StartFigures> start = MeasureStart(row);
    if (!start) {
      state.SkipWithError("the game did not run to its first frame");
      return;
    }
    state.counters["first_ms"] = start->firstMs;
    state.counters["first_muted_ms"] = start->firstMutedMs;
    state.SetIterationTime(start->wallSeconds);
    if (!row.framesToo) {
      continue;
    }
    const std::optional<Measured> run = RunGame(row, settings.seconds, false);
    if (!run) {
      state.SkipWithError("the game did not run its seconds");
      return;
    }
    state.SetIterationTime(run->process.wallSeconds);
    const double cpu = run->process.cpuSeconds - start->cpuSeconds;
    const double wall = run->process.wallSeconds - start->wallSeconds;
    const Summary& summary = run->summary;
    state.counters["fps"] = row.walk ? summary.beforeFps : summary.fps;
    state.counters["median_ms"] = row.walk ? summary.beforeMedianMs : summary.medianMs;
    state.counters["p99_ms"] = row.walk ? kUnknown : summary.p99Ms;
    state.counters["scale"] = summary.scale;
    state.counters["draws"] = summary.draws;
    state.counters["cpu_ms_per_frame"] = cpu * 1000.0 / std::max(summary.frames - 1.0, 1.0);
    state.counters["cores"] = cpu / wall;
    state.counters["peak_MB"] = run->process.peakMegabytes;
  }
}

// Every row as one line, with this build's CPU time per frame and cores over the other
// build's for the same scene.
class TableReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }

  // A row run in several rounds keeps the first round's place in the table.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.run_name.function_name;
      if (!rounds.contains(name)) {
        order.push_back(name);
      }
      rounds[name].push_back(run);
    }
  }

  void Finalize() override {
    std::printf("%-38s %9s %9s %7s %8s %8s %5s %9s %9s %6s %6s %8s %6s\n", "run", "first", "muted",
                "fps", "median", "p99", "3D %", "cpu/frame", "cpu÷base", "cores", "÷base",
                "peak MB", "draws");
    std::vector<Run> rows;
    for (const std::string& name : order) {
      rows.push_back(MedianOf(rounds[name]));
    }
    // The other build's row of the same scene, preset and cap, else of the same scene.
    std::map<std::string, const Run*> base;
    for (const Run& run : rows) {
      if (run.run_name.function_name.starts_with("base/")) {
        base[Scene(run)] = &run;
        base[WithoutBuild(run)] = &run;
      }
    }
    if (settings.rounds > 1) {
      std::printf("(medians of %d rounds)\n", settings.rounds);
    }
    for (const Run& run : rows) {
      if (run.error_occurred) {
        std::printf("%-34s %s\n", run.run_name.function_name.c_str(), run.error_message.c_str());
        continue;
      }
      const Run* other = base.contains(WithoutBuild(run))
                             ? base[WithoutBuild(run)]
                             : (base.contains(Scene(run)) ? base[Scene(run)] : nullptr);
      const auto ratio = [&](const char* counter) {
        return other ? Counter(run, counter) / Counter(*other, counter) : kUnknown;
      };
      std::printf(
          "%-38s %7s ms %6s ms %7s %5s ms %5s ms %5s %6s ms %9s %6s %6s %8s %6s\n",
          run.run_name.function_name.c_str(), Figure(Counter(run, "first_ms"), 0).c_str(),
          Figure(Counter(run, "first_muted_ms"), 0).c_str(), Figure(Counter(run, "fps"), 1).c_str(),
          Figure(Counter(run, "median_ms"), 1).c_str(), Figure(Counter(run, "p99_ms"), 1).c_str(),
          Figure(Counter(run, "scale"), 0).c_str(),
          Figure(Counter(run, "cpu_ms_per_frame"), 1).c_str(),
          Figure(ratio("cpu_ms_per_frame"), 2).c_str(), Figure(Counter(run, "cores"), 2).c_str(),
          Figure(ratio("cores"), 2).c_str(), Figure(Counter(run, "peak_MB"), 0).c_str(),
          Figure(Counter(run, "draws"), 0).c_str());
    }
  }

 private:
  // The first round's run with each counter at its median over the rounds that succeeded.
  static Run MedianOf(const std::vector<Run>& runs) {
    std::vector<const Run*> measured;
    for (const Run& run : runs) {
      if (!run.error_occurred) {
        measured.push_back(&run);
      }
    }
    if (measured.empty()) {
      return runs.front();
    }
    Run median = *measured.front();
    for (auto& [name, counter] : median.counters) {
      std::vector<double> values;
      for (const Run* run : measured) {
        values.push_back(Counter(*run, name.c_str()));
      }
      counter.value = Median(values);
    }
    return median;
  }

  static std::string WithoutBuild(const Run& run) {
    const std::string name = run.run_name.function_name;
    return name.substr(name.find('/') + 1);
  }
  static std::string Scene(const Run& run) {
    const std::string name = run.run_name.function_name;
    const auto first = name.find('/');
    return name.substr(first + 1, name.find('/', first + 1) - first - 1);
  }
  static double Counter(const Run& run, const char* name) {
    const auto found = run.counters.find(name);
    return found == run.counters.end() ? kUnknown : static_cast<double>(found->second);
  }
  static std::string Figure(double value, int decimals) {
    if (std::isnan(value)) {
      return "-";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
  }

  std::vector<std::string> order;
  std::map<std::string, std::vector<Run>> rounds;
};

void Register(const Row& row) {
  std::string name = row.build + "/" + (row.scene.empty() ? std::string("Splash") : row.scene);
  name += "/" + (row.preset.empty() ? std::string("-") : row.preset);
  if (row.walk) {
    name += "/walk";
  }
  if (!row.cores.empty()) {
    name += "/2cores";
  }
  if (row.idleSeconds) {
    name += "/idle";
  } else {
    name += row.fps && *row.fps > 0 ? "/" + std::to_string(*row.fps) + "fps" : "/uncapped";
  }
  benchmark::RegisterBenchmark(name.c_str(),
                               [row](benchmark::State& state) { MeasureRow(state, row); })
      ->UseManualTime()
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
}

// Takes this benchmark's own flags out of the command line, leaving Google Benchmark's.
void TakeFlags(int& argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.starts_with("--compare=")) {
      settings.compare = argument.substr(std::string("--compare=").size());
    } else if (argument.starts_with("--seconds=")) {
      settings.seconds = std::max(2, std::stoi(argument.substr(std::string("--seconds=").size())));
    } else if (argument.starts_with("--two-cores=")) {
      std::istringstream cores(argument.substr(std::string("--two-cores=").size()));
      settings.twoCores.clear();
      for (std::string core; std::getline(cores, core, ',');) {
        settings.twoCores.push_back(std::stoi(core));
      }
    } else if (argument.starts_with("--rounds=")) {
      settings.rounds = std::max(1, std::stoi(argument.substr(std::string("--rounds=").size())));
    } else if (argument.starts_with("--first-runs=")) {
      settings.firstRuns =
          std::max(1, std::stoi(argument.substr(std::string("--first-runs=").size())));
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
}

}  // namespace

// Whether the other build takes a frame cap, and so graphics presets too: its rows are then this
// build's, preset for preset and cap for cap.
bool KnowsPresets(const std::string& executable) {
  if (!Display().display()) {
    return false;
  }
  const Process help = RunProcess({executable, "--help"});
  return help.output.find("--fps") != std::string::npos;
}

// The last two CPUs this process may run on.
std::vector<int> LastTwoCores() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  std::vector<int> cores;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    for (int core = CPU_SETSIZE - 1; core >= 0 && cores.size() < 2; --core) {
      if (CPU_ISSET(core, &allowed)) {
        cores.insert(cores.begin(), core);
      }
    }
  }
  return cores;
}

int main(int argc, char** argv) {
  settings.twoCores = LastTwoCores();
  TakeFlags(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  const bool basePresets = !settings.compare.empty() && KnowsPresets(settings.compare);
  for (int round = 0; round < settings.rounds; ++round) {
    for (const char* scene : {"DayScene", "NightScene"}) {
      if (!settings.compare.empty() && !basePresets) {
        Register({"base", settings.compare, scene, "", std::nullopt});
      }
      for (const char* preset : {"low", "medium", "high"}) {
        for (const int fps : {0, 60}) {
          if (basePresets) {
            Register({"base", settings.compare, scene, preset, fps});
          }
          Register({"this", BUSLINE_EXECUTABLE, scene, preset, fps});
        }
      }
      Row walk{"this", BUSLINE_EXECUTABLE, scene, "low", 60};
      walk.walk = true;
      Register(walk);
    }
    Row twoCores{"this", BUSLINE_EXECUTABLE, "DayScene", "low", 60};
    twoCores.cores = settings.twoCores;
    if (!settings.compare.empty() && basePresets) {
      Row base = twoCores;
      base.build = "base";
      base.executable = settings.compare;
      Register(base);
    }
    Register(twoCores);
    // The splash as `make play` opens it (its first frame), and the frames of the menu and the
    // garage (its bus on the turntable behind the upgrade panel), drawn and left alone.
    if (!settings.compare.empty()) {
      Register({"base", settings.compare, "", "", std::nullopt, false, false});
    }
    Register({"this", BUSLINE_EXECUTABLE, "", "low", std::nullopt, false, false});
    for (const char* screen : {"Main", "Selection"}) {
      for (const int fps : {0, 60}) {
        Register({"this", BUSLINE_EXECUTABLE, screen, "low", fps, false});
      }
      Register({"this", BUSLINE_EXECUTABLE, screen, "low", std::nullopt, false, true, 10});
    }
  }
  TableReporter table;
  benchmark::RunSpecifiedBenchmarks(&table);
  benchmark::Shutdown();
  return 0;
}
