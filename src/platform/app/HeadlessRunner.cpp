/*
 * Starts an engine, enters the chosen scene and steps it at a fixed frame time until a limit is
 * reached, then turns the outcome into an exit code. The start is a step of its own that must
 * return 0 before the loop is run. The loop ends on enough rides, enough game time, a scene that
 * does not exist, a quit request or the bound on real time. Afterwards a missing scene outranks a
 * failed automation, which outranks rides left undone.
 */
#include "platform/app/HeadlessRunner.h"

#include <fmt/format.h>

#include <cassert>
#include <cmath>

#include "platform/ads/RemoteConfig.h"
#include "platform/app/ExitCode.h"
#include "platform/app/UnsavedProgressNotice.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/Excerpt.h"
#include "platform/storage/PlayerPrefs.h"

namespace platform {

namespace {

// Unscaled time bounds the run too, so that a game paused at time scale 0 still ends.
float RealSecondsFor(float gameSeconds) {
  assert(std::isfinite(gameSeconds) && gameSeconds > 0.0f &&
         "HeadlessOptions: seconds must be finite and above 0, or the run never ends");
  // Four times the game time plus ten: 2 s of game time give 18 s, and one ride's 900 s give 3610
  // s.
  return gameSeconds * 4.0f + 10.0f;
}

// 0, or RidesNotDone after saying how far the run came.
int RidesCode(const HeadlessOptions& options, const HeadlessGame& game, std::ostream& err) {
  // Asked before the ride limit is looked at, so completedRides must be set for runs without one
  // too, whereas describeAutopilot may be left empty.
  const int done = game.completedRides();
  if (!options.rides || done >= *options.rides) {
    return 0;
  }
  err << fmt::format(
      "busline: {} of {} rides or levels done when the run ended after {:.1f} s of "
      "game time; the autopilot {}\n",
      done, *options.rides, Time::time(),
      game.describeAutopilot ? game.describeAutopilot() : "is unknown");
  return Code(ExitCode::RidesNotDone);
}

}  // namespace

// Given seconds win even when rides are set; otherwise 3 rides allow 2700 s.
float HeadlessOptions::GameSeconds() const {
  if (seconds) {
    return *seconds;
  }
  return rides ? kSecondsPerRide * static_cast<float>(*rides) : kDefaultSeconds;
}

int HeadlessRunner::Enter(Engine& engine, const HeadlessOptions& options, const HeadlessGame& game,
                          std::ostream& err) {
  engine.EmplaceModule<PhysicsWorld>();
  engine.EmplaceModule<UnsavedProgressNotice>(engine, PlayerPrefs::Store());
  // The scenes must be registered before the catalog is searched below; the seed follows before
  // the scene is entered, so that random draws made on entering already come from it.
  game.registerScenes();
  if (options.seed) {
    Random::InitState(*options.seed);
  }
  if (!engine.catalog().Find(options.scene)) {
    err << "busline: unknown scene " << Excerpt::Of(options.scene) << "\n";
    return Code(ExitCode::Refused);
  }
  if (const std::string refused = game.enter(options); !refused.empty()) {
    err << "busline: " << refused << "\n";
    return Code(ExitCode::Refused);
  }
  // Started once at launch, as an app starts its configuration service; the completion comes
  // in the next frame, to the ad-unit loader the entered startup scene holds by then.
  if (RemoteConfig::Installed()) {
    RemoteConfig::Get().FetchAsync();
  }
  return 0;
}

int HeadlessRunner::MissingSceneCode(const Engine& engine, std::ostream& err) {
  if (engine.missingScenes().empty()) {
    return 0;
  }
  err << "busline: the game loaded the scene \"" << engine.missingScenes().front()
      << "\", which does not exist\n";
  return Code(ExitCode::MissingScene);
}

int HeadlessRunner::Run(const HeadlessOptions& options, const HeadlessGame& game, std::ostream& out,
                        std::ostream& err) {
  Engine engine;
  if (const int code = Enter(engine, options, game, err); code != 0) {
    return code;
  }
  // Declared after the engine it is given, so it is destroyed before it.
  const Automation automation(engine, options.automation);
  const float gameSeconds = options.GameSeconds();
  const double startTime = Time::preciseTime();
  // Taken after Enter, so that the loop's test reacts to a scene missed during the run itself.
  const std::size_t missingBefore = engine.missingScenes().size();
  engine.RunUntil(
      [&] {
        const bool ridesDone = options.rides && game.completedRides() >= *options.rides;
        return ridesDone || Time::preciseTime() - startTime >= gameSeconds ||
               engine.missingScenes().size() > missingBefore || engine.quitRequested();
      },
      RealSecondsFor(gameSeconds), options.frameTime);
  // Called before the missing-scene check can return, so the automation is finished whichever code
  // wins.
  const int automationCode = automation.Finish(err);
  if (const int code = MissingSceneCode(engine, err); code != 0) {
    return code;
  }
  out << fmt::format(
      "headless: scene \"{}\", {:.1f} s of game time in {} frames, {} rides or "
      "levels completed\n",
      SceneManager::GetActiveScene().name(), Time::time(), Time::frameCount(),
      game.completedRides());
  // Both failures are told; an automation failure keeps its own code.
  const int ridesCode = RidesCode(options, game, err);
  return automationCode != 0 ? automationCode : ridesCode;
}

}  // namespace platform
