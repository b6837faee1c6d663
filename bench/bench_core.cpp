// Frame-loop costs of the engine core: Update calls and routine resumes per frame.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

using platform::Component;
using platform::Engine;
using platform::GameObject;
using platform::NextFrame;
using platform::Routine;

class EmptyUpdate : public Component {
 protected:
  void Update() override {}
};

class FrameWaiter : public Component {
 public:
  Routine WaitForever() {
    for (;;) {
      co_await NextFrame();
    }
  }
};

constexpr int kCount = 1000;
// Frames this short run no fixed step, so a frame is the Update, LateUpdate and routine passes.
constexpr float kFrame = 0.001f;

void BM_FrameWith1000Updates(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < kCount; ++i) {
    GameObject::Create("updater")->AddComponent<EmptyUpdate>();
  }
  engine.Step(kFrame);
  for (auto _ : state) {
    engine.Step(kFrame);
  }
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWith1000Updates)->Unit(benchmark::kMicrosecond);

void BM_FrameWith1000RoutinesWaitingAFrame(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < kCount; ++i) {
    auto* waiter = GameObject::Create("waiter")->AddComponent<FrameWaiter>();
    (void)waiter->StartRoutine(waiter->WaitForever());
  }
  engine.Step(kFrame);
  for (auto _ : state) {
    engine.Step(kFrame);
  }
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWith1000RoutinesWaitingAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
