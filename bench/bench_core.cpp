// Frame-loop costs of the engine core: Update calls and routine resumes per frame.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

using platform::Component;
using platform::Engine;
using platform::GameObject;
using platform::NextFrame;
using platform::Object;
using platform::Routine;

class EmptyUpdate : public Component {
 protected:
  void Update() override {}
};

// A component with no per-frame work, like a renderer or a collider.
class NoHooks : public Component {};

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

// A town's worth of parked objects: many components on inactive objects (movers of zones the bus
// is not in) and on active ones without per-frame hooks, beside 1000 that update. A frame should
// cost about what the 1000 updaters cost.
void BM_FrameWith1000UpdatesAmongAHiddenCrowd(benchmark::State& state) {
  Engine engine;
  constexpr int kHiddenObjects = 2000;
  constexpr int kComponentsPerObject = 6;
  for (int i = 0; i < kHiddenObjects; ++i) {
    GameObject* hidden = GameObject::Create("parked");
    for (int c = 0; c < kComponentsPerObject; ++c) {
      hidden->AddComponent<EmptyUpdate>();
    }
    hidden->SetActive(false);
    GameObject::Create("still")->AddComponent<NoHooks>();
  }
  for (int i = 0; i < kCount; ++i) {
    GameObject::Create("updater")->AddComponent<EmptyUpdate>();
  }
  engine.Step(kFrame);
  for (auto _ : state) {
    engine.Step(kFrame);
  }
  state.counters["ns_per_updater"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWith1000UpdatesAmongAHiddenCrowd)->Unit(benchmark::kMicrosecond);

// A town's movers going away at once, as when a driving scene is left: the frame's destroys.
void BM_DestroyingObjectsInOneFrame(benchmark::State& state) {
  Engine engine;
  const auto count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<GameObject*> created;
    for (int i = 0; i < count; ++i) {
      created.push_back(GameObject::Create("mover"));
      created.back()->AddComponent<NoHooks>();
    }
    for (GameObject* object : created) {
      Object::Destroy(object);
    }
    state.ResumeTiming();
    engine.Step(kFrame);
  }
}
BENCHMARK(BM_DestroyingObjectsInOneFrame)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
