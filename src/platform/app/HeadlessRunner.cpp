#include "platform/app/HeadlessRunner.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace platform {

int HeadlessRunner::Run(const HeadlessOptions& options, const std::function<void()>& registerScenes,
                        std::ostream& out, std::ostream& err) {
  Engine engine;
  registerScenes();
  if (options.seed) {
    Random::InitState(*options.seed);
  }
  if (!engine.catalog().Find(options.scene)) {
    err << "busline: unknown scene \"" << options.scene << "\"\n";
    return 2;
  }
  SceneManager::LoadScene(options.scene);
  const std::size_t missingBefore = engine.missingScenes().size();
  engine.RunUntil(
      [&] {
        return Time::time() >= options.seconds || engine.missingScenes().size() > missingBefore;
      },
      // Real time bounds the run too, so a game paused at time scale 0 still ends.
      options.seconds * 4.0f + 10.0f, options.frameTime);
  if (!engine.missingScenes().empty()) {
    err << "busline: the game loaded the scene \"" << engine.missingScenes().front()
        << "\", which does not exist\n";
    return 3;
  }
  out << fmt::format("headless: scene \"{}\", {:.1f} s of game time in {} frames\n",
                     SceneManager::GetActiveScene().name(), Time::time(), Time::frameCount());
  return 0;
}

}  // namespace platform
