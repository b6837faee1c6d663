// Runs the game in a window: real frame times held to a frame cap, the game clock paused while
// the window has no focus, and optionally a screenshot of one frame (docs, tests) after which it
// exits.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "platform/app/HeadlessRunner.h"
#include "platform/app/Window.h"
#include "platform/render/GraphicsSettings.h"

namespace platform {

struct AppOptions {
  HeadlessOptions game;  // scene, autoplay, rides, seconds and seed as in a headless run
  WindowOptions window;
  GraphicsSettings graphics = GraphicsSettings::Of(GraphicsSettings::kDefaultPreset);
  // Where a preset the player chooses in the game is kept; none: for this run only.
  std::optional<std::filesystem::path> graphicsFile;
  std::optional<std::filesystem::path> screenshot;
  int frames = 1;     // the frame the screenshot shows, from 1
  bool mute = false;  // no sound device is opened at all
  // Frames a second at most (0: no cap), over the graphics settings' cap.
  std::optional<int> fps;
  // With a screenshot: count only the frames in which the camera on the object of this name is
  // on (a cut scene's camera), so the picture shows that moment however long the way to it.
  std::optional<std::string> screenshotCamera;
  // When the process started, for the time to the first frame; by default when Run is called.
  std::optional<std::chrono::steady_clock::time_point> launchTime;
};

class AppLoop {
 public:
  // Returns the exit code: 0 when the player closes the window or the run is over; non-zero
  // with a message on `err` when no window opens, the scene is unknown or the screenshot
  // cannot be written; 6 when the run ended (or the window closed) before the screenshot's
  // frame; Automation's codes when it fails. A line of frame timings, the time to the first frame
  // and the peak memory goes to `out` at the end.
  static int Run(const AppOptions& options, const HeadlessGame& game, std::ostream& out,
                 std::ostream& err);
};

}  // namespace platform
