// A service that takes part in the frame loop (physics, the window's input and drawing).
#pragma once

namespace platform {

class EngineModule {
 public:
  virtual ~EngineModule() = default;
  // Step 1: feed the events since the last frame into Input.
  virtual void SampleInput() {}
  // Step 2, after every FixedUpdate of one fixed step: step the world, then dispatch its events.
  virtual void FixedStep(float /*fixedDeltaTime*/) {}
  // Step 7.
  virtual void Draw() {}
};

}  // namespace platform
