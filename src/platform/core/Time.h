// The clocks of the frame loop. Engine::Frame advances them; everything else reads them.
#pragma once

#include <cstdint>

namespace platform {

class Time {
 public:
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  // Frame time in game time (inside FixedUpdate: the fixed step).
  static float deltaTime() { return delta; }
  static float unscaledDeltaTime() { return unscaledDelta; }
  static float fixedDeltaTime() { return fixedDelta; }
  static float timeScale() { return scale; }
  // 0 stops fixed steps, scaled waits and everything driven by deltaTime; negative is clamped.
  static void SetTimeScale(float value) { scale = value > 0.0f ? value : 0.0f; }
  static float time() { return static_cast<float>(gameTime); }
  static float realtimeSinceStartup() { return static_cast<float>(realTime); }
  static double preciseTime() { return gameTime; }
  static double preciseRealtime() { return realTime; }
  static std::int64_t frameCount() { return frames; }

 private:
  friend class Engine;

  static inline float delta = 0.0f;
  static inline float unscaledDelta = 0.0f;
  static inline float fixedDelta = 0.02f;
  static inline float scale = 1.0f;
  static inline double gameTime = 0.0;
  static inline double realTime = 0.0;
  static inline std::int64_t frames = 0;
};

}  // namespace platform
