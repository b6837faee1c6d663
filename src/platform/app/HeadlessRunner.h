// Runs the game without a window at a fixed frame time, as fast as the machine allows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/app/Automation.h"

namespace platform {

class Engine;

struct HeadlessOptions {
  // Game time a run lasts when neither --seconds nor --rides says: enough for a scene to start.
  static constexpr float kDefaultSeconds = 2.0f;
  // With --rides and no --seconds, a stuck run still ends after this much game time per ride.
  static constexpr float kSecondsPerRide = 900.0f;
  // The most a run may be asked for: with every limit finite, so is the real-time one.
  static constexpr float kMaxSeconds = 1.0e6f;
  static constexpr int kMaxRides = 10000;

  std::string scene;             // the scene to enter
  std::optional<float> seconds;  // of game time
  std::optional<int> rides;      // stop once this many rides or levels are completed
  std::optional<int> level;      // the career level index to enter with
  std::optional<int> bus;        // the bus index to enter with
  bool autoplay = false;
  bool watchVideos = false;  // the autopilot may watch reward videos
  bool spendCoins = false;   // and spend coins
  bool takeBoosts = false;   // the autopilot takes the boost pickups instead of passing them
  float frameTime = 1.0f / 60.0f;
  std::optional<std::uint32_t> seed;
  AutomationOptions automation;

  float GameSeconds() const;
};

// What the game gives the runner, which knows no game code.
struct HeadlessGame {
  // Registers the scene builders with the new engine.
  std::function<void()> registerScenes;
  // Enters the scene of the options; returns why it cannot (a bad value), or "" once under way.
  std::function<std::string(const HeadlessOptions&)> enter;
  // Rides or levels completed so far.
  std::function<int()> completedRides;
  // Where the player stand-in stands and what it is doing, for a run that fell short.
  std::function<std::string()> describeAutopilot;
};

class HeadlessRunner {
 public:
  // Exit codes besides 0 and those of Enter and MissingSceneCode.

  // Returns the exit code: 0, or non-zero with a message on `err` when the scene (or one it
  // loads) is unknown, the game refuses the options, the automation fails (Automation) or fewer
  // rides were done than asked for.
  static int Run(const HeadlessOptions& options, const HeadlessGame& game, std::ostream& out,
                 std::ostream& err);

  // The start shared with the windowed loop: physics, the game's scenes, the seed, and entering
  // the scene, then the fetch of the remote configuration the game's ad-unit loader awaits.
  // Returns 0, or the exit code after a message on `err`.
  static int Enter(Engine& engine, const HeadlessOptions& options, const HeadlessGame& game,
                   std::ostream& err);
  // 3 with a message on `err` when the game loaded a scene that does not exist, else 0.
  static int MissingSceneCode(const Engine& engine, std::ostream& err);
};

}  // namespace platform
