// Runs the game in a window: real frame times, the game clock paused while the window has no
// focus, and optionally a screenshot of one frame (docs, tests) after which it exits.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include "platform/app/HeadlessRunner.h"
#include "platform/app/Window.h"

namespace platform {

struct AppOptions {
  HeadlessOptions game;  // scene, autoplay, rides, seconds and seed as in a headless run
  WindowOptions window;
  std::optional<std::filesystem::path> screenshot;
  int frames = 1;  // the frame the screenshot shows, from 1
};

class AppLoop {
 public:
  // Returns the exit code: 0 when the player closes the window or the run is over; non-zero
  // with a message on `err` when no window opens, the scene is unknown or the screenshot
  // cannot be written. A line of frame timings goes to `out` at the end.
  static int Run(const AppOptions& options, const HeadlessGame& game, std::ostream& out,
                 std::ostream& err);
};

}  // namespace platform
