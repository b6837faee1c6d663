// A scene builder is a coroutine that creates the scene's objects and yields the fraction of its
// work done, so a background load can spread it over frames and report real progress.
#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace platform {

class Scene;

class [[nodiscard]] SceneBuild {
 public:
  struct promise_type {
    float progress = 0.0f;
    SceneBuild get_return_object() {
      return SceneBuild(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    std::suspend_always yield_value(float fractionDone) noexcept {
      progress = fractionDone;
      return {};
    }
    void return_void() noexcept { progress = 1.0f; }
    void unhandled_exception() const { throw; }
  };

  SceneBuild(SceneBuild&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  SceneBuild& operator=(SceneBuild&&) = delete;
  SceneBuild(const SceneBuild&) = delete;
  ~SceneBuild() {
    if (handle) {
      handle.destroy();
    }
  }

  // Runs the next slice; true once the builder has finished.
  bool Step() {
    if (!handle.done()) {
      handle.resume();
    }
    return handle.done();
  }
  void RunToEnd() {
    while (!Step()) {
    }
  }
  float progress() const { return handle.promise().progress; }

 private:
  explicit SceneBuild(std::coroutine_handle<promise_type> h) : handle(h) {}
  std::coroutine_handle<promise_type> handle;
};

using SceneBuilder = std::function<SceneBuild(Scene&)>;

// A builder that does all its work in one slice.
SceneBuilder WholeSceneBuilder(std::function<void(Scene&)> build);

}  // namespace platform
