// One fixed physics step of the town: the bus driving round on the road mesh among ~300 static
// boxes (buildings and props).
#include <benchmark/benchmark.h>

#include "../tests/platform/vehicle/BusScene.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using platform::BoxCollider;
using platform::Engine;
using platform::GameObject;
using platform::PhysicsWorld;

constexpr int kRows = 15;
constexpr int kColumns = 20;
constexpr float kSpacing = 16.0f;
constexpr float kFixedStep = 0.02f;  // one frame of this length runs exactly one fixed step

void PlaceBuildings() {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      GameObject* house = GameObject::Create("house");
      const float x = -160.0f + static_cast<float>(column) * kSpacing;
      const float z = 80.0f + static_cast<float>(row) * kSpacing;
      house->transform().SetPosition({x, 4.0f, z});
      house->AddComponent<BoxCollider>()->size = {10.0f, 8.0f, 10.0f};
    }
  }
}

void BM_FixedStepWithTheBusDrivingInTown(benchmark::State& state) {
  Engine engine;
  engine.EmplaceModule<PhysicsWorld>();
  platform::vehicletest::MakeRoad();
  PlaceBuildings();
  const platform::vehicletest::Bus bus = platform::vehicletest::MakeBus();
  bus.car->maxspeed = 30.0f;  // a steady circle of about 45 m radius, clear of the houses
  bus.car->StartEngine();
  bus.controls->SetThrottle(1.0f);
  bus.controls->SetSteering(1.0f);
  engine.RunFor(10.0f, kFixedStep);  // up to speed and into the circle
  for (auto _ : state) {
    engine.Step(kFixedStep);
  }
  state.counters["kmh"] = bus.car->speed();  // still driving: it met no house
}
BENCHMARK(BM_FixedStepWithTheBusDrivingInTown)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
