// What every driving scene pays for its town before the first frame: building the streets,
// blocks, lamps and their colliders from assets/town.json, and baking the navigation mesh of its
// roads. Scene tests build a town each, so both stay cheap.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <spdlog/spdlog.h>

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/PhysicsWorld.h"
#include "town/StreetBuilder.h"
#include "town/TownLayout.h"

namespace {

busline::TownLayout CommittedTown() {
  std::string error;
  return *busline::TownLayout::Load(busline::TownLayout::DefaultFile(), error);
}

// A fresh engine each time, as a scene load starts a fresh scene; only the build is timed.
void BuildTown(benchmark::State& state, bool night) {
  spdlog::set_level(spdlog::level::warn);
  const busline::TownLayout town = CommittedTown();
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<platform::Engine>();
    engine->EmplaceModule<platform::PhysicsWorld>();
    state.ResumeTiming();
    benchmark::DoNotOptimize(busline::StreetBuilder::Build(
        engine->activeScene(), town,
        busline::TownVariantLook::Of(night ? busline::TownVariant::kNight
                                           : busline::TownVariant::kDay)));
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}

void BM_BuildTownByDay(benchmark::State& state) {
  BuildTown(state, false);
}
BENCHMARK(BM_BuildTownByDay)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BuildTownByNight(benchmark::State& state) {
  BuildTown(state, true);
}
BENCHMARK(BM_BuildTownByNight)->Unit(benchmark::kMillisecond)->Iterations(10);

// The bake of the committed town's roads, as the driving scenes run it after building them.
void BM_BakeCommittedTown(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  platform::Engine engine;
  engine.EmplaceModule<platform::PhysicsWorld>();
  const busline::StreetBuilder::Streets streets =
      busline::StreetBuilder::Build(engine.activeScene(), CommittedTown());
  for (auto _ : state) {
    streets.navigation->BuildNavMesh();
  }
  state.counters["polygons"] = streets.navigation->polygonCount();
  state.counters["kilobytes"] = static_cast<double>(streets.navigation->dataSize()) / 1024.0;
}
BENCHMARK(BM_BakeCommittedTown)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
