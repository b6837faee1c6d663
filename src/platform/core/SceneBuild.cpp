#include "platform/core/SceneBuild.h"

namespace platform {

namespace {
// The function is taken by value so the coroutine frame owns it (a capturing coroutine lambda
// would dangle once the lambda object goes away).
SceneBuild RunWhole(std::function<void(Scene&)> build, Scene& scene) {
  build(scene);
  co_return;
}
}  // namespace

SceneBuilder WholeSceneBuilder(std::function<void(Scene&)> build) {
  return [build = std::move(build)](Scene& scene) { return RunWhole(build, scene); };
}

}  // namespace platform
