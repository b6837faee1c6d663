#include "platform/app/AppLoop.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/DynamicResolution.h"
#include "platform/app/ExitCode.h"
#include "platform/app/FramePacer.h"
#include "platform/app/FrameReport.h"
#include "platform/app/GraphicsChoice.h"
#include "platform/app/SdlHost.h"
#include "platform/audio/MixerBackend.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/VehicleCamera.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kUnfocusedFrame{30};
// Game seconds a screenshot waits for its camera when the run itself has no end.
constexpr double kScreenshotCameraWait = 600.0;

float SecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<float>(to - from).count();
}

bool CameraOn(const GameObject& object, const std::string& name) {
  if (!object.activeInHierarchy()) {
    return false;
  }
  if (object.name == name) {
    const auto* camera = object.GetComponent<Camera>();
    return camera && camera->enabled();
  }
  for (const Transform* child : object.transform().Children()) {
    if (CameraOn(child->gameObject(), name)) {
      return true;
    }
  }
  return false;
}

// Whether this frame counts towards the screenshot: every frame, or those its camera shows.
bool CountsForScreenshot(const AppOptions& options, Engine& engine) {
  if (!options.screenshotCamera) {
    return true;
  }
  const std::vector<GameObject*> roots = engine.activeScene().GetRootGameObjects();
  return std::any_of(roots.begin(), roots.end(), [&](const GameObject* root) {
    return CameraOn(*root, *options.screenshotCamera);
  });
}

bool RunIsOver(const AppOptions& options, const HeadlessGame& game, double startTime) {
  const HeadlessOptions& run = options.game;
  const bool ridesDone = run.rides && game.completedRides() >= *run.rides;
  const double elapsed = Time::preciseTime() - startTime;
  const bool timeUp = run.seconds && elapsed >= *run.seconds;
  const bool cameraLate =
      options.screenshotCamera && !run.seconds && !run.rides && elapsed >= kScreenshotCameraWait;
  return ridesDone || timeUp || cameraLate;
}

int WriteScreenshot(const Renderer::Pixels& pixels, const std::filesystem::path& file,
                    std::ostream& err) {
  if (!PngWriter::WriteBottomUp(file, pixels.size.x, pixels.size.y, pixels.rgba)) {
    err << "busline: cannot write the screenshot \"" << file.string() << "\"\n";
    return Code(ExitCode::ScreenshotNotWritten);
  }
  return 0;
}

// A scene the game asks for that this build does not have yet (the parking yard) would end the
// game; in the window the player (or the demo) goes on in the scene the run started in instead.
int ReturnToTheStartScene(Engine& engine, const HeadlessOptions& start, const HeadlessGame& game,
                          std::ostream& err) {
  if (engine.missingScenes().empty()) {
    return 0;
  }
  spdlog::warn("the scene \"{}\" is not in this build; back to \"{}\"",
               engine.missingScenes().front(), start.scene);
  engine.ForgetMissingScenes();
  if (const std::string refused = game.enter(start); !refused.empty()) {
    err << "busline: " << refused << "\n";
    return Code(ExitCode::Refused);
  }
  return 0;
}

// The cap asked for on the command line, else the one of the graphics settings (which a settings
// panel may change while the game runs); a screenshot's frames are not watched, so they go as
// fast as the machine allows unless a cap is asked for.
int PlayingRate(const AppOptions& options, const Renderer& renderer, const Window& window) {
  if (options.screenshot && !options.fps) {
    return 0;
  }
  return options.fps ? *options.fps
                     : FramePacer::RateFor(renderer.graphics().fps, window.vsync(),
                                           window.displayRefresh());
}

// A menu left alone is drawn at its scene's calmer pace.
int FrameRate(const AppOptions& options, const Renderer& renderer, const Window& window,
              const Scene& scene) {
  const int rate = PlayingRate(options, renderer, window);
  return options.screenshot
             ? rate
             : FramePacer::RateWhileIdle(rate, scene.idleFrameRate, window.sinceInput());
}

// The time a frame has at the playing rate; an uncapped run aims at the usual 60 fps.
float FrameBudget(int rate) {
  return 1.0f / static_cast<float>(rate > 0 ? rate : FramePacer::kDefaultFps);
}

// The 3D view's scale for the next frame. A screenshot shows the same picture on every machine,
// so it keeps the settings' scale.
void ScaleTheView(const AppOptions& options, const Window& window, float workSeconds,
                  DynamicResolution& resolution, GraphicsSettings& seen, Renderer& renderer) {
  if (renderer.graphics() != seen) {  // the settings panel chose another preset
    seen = renderer.graphics();
    resolution.Restart(seen.renderScale);
  }
  if (!seen.dynamicResolution || options.screenshot || !window.focused()) {
    return;
  }
  renderer.SetViewScale(
      resolution.Next(workSeconds, FrameBudget(PlayingRate(options, renderer, window))));
}

bool Driving() {
  return VehicleCamera::lastFrameFollowing() == Time::frameCount();
}

}  // namespace

int AppLoop::Run(const AppOptions& options, const HeadlessGame& game, std::ostream& out,
                 std::ostream& err) {
  FrameReport report(options.launchTime.value_or(Clock::now()));
  const std::unique_ptr<Window> window = Window::Open(options.window);
  if (!window) {
    err << "busline: no window could be opened (see the log); --headless runs without one\n";
    return Code(ExitCode::NoWindow);
  }
  const SdlHost host(*window);
  Engine engine;
  Renderer& renderer = engine.EmplaceModule<Renderer>(Renderer::kFontFile, options.graphics);
  GraphicsChoice choice(options.graphics, options.graphicsFile, &renderer);
  if (const int code = HeadlessRunner::Enter(engine, options.game, game, err); code != 0) {
    return code;
  }
  const Automation automation(engine, options.game.automation);
  FramePacer pacer(FrameRate(options, renderer, *window, engine.activeScene()));
  GraphicsSettings seen = renderer.graphics();
  DynamicResolution resolution(seen.renderScale);
  const double startTime = Time::preciseTime();
  Clock::time_point last = Clock::now();
  int counted = 0;
  bool sound = false;
  while (!window->closeRequested()) {
    window->PumpEvents();
    const Clock::time_point begin = Clock::now();
    const float real = SecondsBetween(last, begin);
    last = begin;
    // A screenshot shows the same moment on every machine; a player gets real time.
    const float dt = options.screenshot ? options.game.frameTime : real;
    const int scale = renderer.viewScale();
    engine.Step(window->focused() ? dt : 0.0f);
    counted += CountsForScreenshot(options, engine) ? 1 : 0;
    if (options.screenshot && counted >= options.frames) {
      // Reading the picture waits for it to be drawn, as a swap would.
      const Renderer::Pixels pixels = renderer.ReadPixels();
      report.Shown(Clock::now(), scale, renderer.lastFrame().draws, Driving());
      out << report.Summary();
      const int automationCode = automation.Finish(err);
      const int screenshotCode = WriteScreenshot(pixels, *options.screenshot, err);
      return screenshotCode != 0 ? screenshotCode : automationCode;
    }
    window->Present();
    const Clock::time_point shown = Clock::now();
    report.Shown(shown, scale, renderer.lastFrame().draws, Driving());
    ScaleTheView(options, *window, SecondsBetween(begin, shown), resolution, seen, renderer);
    if (!sound) {
      // Opened once the first frame is shown, so that neither the first frame nor the scene's
      // start waits for (or shares the machine with) the probe of the sound drivers.
      sound = true;
      MixerBackend::AttachTo(engine, options.mute);
    }
    if (!window->focused()) {
      // Vsync may be off or ignored for a hidden window: do not spin a core on a paused game.
      std::this_thread::sleep_for(kUnfocusedFrame);
    }
    pacer.SetRate(FrameRate(options, renderer, *window, engine.activeScene()));
    pacer.Wait();
    if (const int code = ReturnToTheStartScene(engine, options.game, game, err); code != 0) {
      return code;
    }
    if (engine.quitRequested() || RunIsOver(options, game, startTime)) {
      break;
    }
  }
  out << report.Summary();
  const int automationCode = automation.Finish(err);
  if (options.screenshot) {
    err << "busline: the run ended before frame " << options.frames
        << (options.screenshotCamera ? " of the camera \"" + *options.screenshotCamera + "\"" : "")
        << ", so no screenshot was written\n";
    return Code(ExitCode::ScreenshotNotReached);
  }
  return automationCode;
}

}  // namespace platform
