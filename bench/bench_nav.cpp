// Cost of the navigation mesh of a town-sized road grid: the bake that a scene load pays once,
// and the route query that the GPS line repeats every physics step (a 50 Hz budget is 20 ms
// for everything, so a query should stay well under a millisecond).
#include <benchmark/benchmark.h>

#include "../tests/platform/nav/RoadGrid.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MeshFilter.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"

namespace {

using platform::GameObject;
using platform::NavMesh;
using platform::NavMeshSurface;

// 6 × 6 blocks of 60 m between 10 m roads: 430 m across.
constexpr platform::navtest::RoadGrid kTown{6, 60.0f, 10.0f};

NavMeshSurface* BuildTown() {
  GameObject* roads = GameObject::Create("roads");
  roads->AddComponent<platform::MeshFilter>()->mesh = kTown.RoadMesh();
  roads->AddComponent<platform::NavMeshSource>();
  return GameObject::Create("navigation")->AddComponent<NavMeshSurface>();
}

void BM_BakeTown(benchmark::State& state) {
  platform::Engine engine;
  NavMeshSurface* surface = BuildTown();
  for (auto _ : state) {
    surface->BuildNavMesh();
  }
  state.counters["polygons"] = surface->polygonCount();
  state.counters["kilobytes"] = static_cast<double>(surface->dataSize()) / 1024.0;
}
BENCHMARK(BM_BakeTown)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Corner to opposite corner: the longest route of the town.
void BM_PathAcrossTown(benchmark::State& state) {
  platform::Engine engine;
  BuildTown()->BuildNavMesh();
  const glm::vec3 from(kTown.RoadCentre(0), 0.0f, kTown.BlockCentre(0));
  const glm::vec3 to(kTown.RoadCentre(6), 0.0f, kTown.BlockCentre(5));
  platform::NavMeshPath path;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
  }
  state.counters["corners"] = static_cast<double>(path.corners.size());
  if (path.status != platform::NavMeshPathStatus::Complete) {
    state.SkipWithError("no complete path across the town");
  }
}
BENCHMARK(BM_PathAcrossTown)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
