// Progress of a background scene load; routines can co_await it.
#pragma once

namespace platform {

class AsyncOperation {
 public:
  // 0..0.9 while the scene is being built, 1 once it has been switched to.
  float progress() const { return currentProgress; }
  bool isDone() const { return done; }
  // While false, the load stops at 0.9 with the scene built and waits.
  bool allowSceneActivation = true;

 private:
  friend class Engine;
  float currentProgress = 0.0f;
  bool done = false;
};

}  // namespace platform
