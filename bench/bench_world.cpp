// The open world at speed: one fixed step with the bus driving (physics, triggers, every
// FixedUpdate including the GPS route), a whole ride played by the autopilot against real time,
// and a route query on the town's navigation mesh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "autopilot/Autopilot.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMesh.h"
#include "platform/vehicle/CarController.h"
#include "rides/PassengerManager.h"
#include "rides/Player.h"
#include "session/Manager.h"
#include "state/PlayerPrefsHandler.h"

namespace {

using Clock = std::chrono::steady_clock;

// A headless run past its first ride (so the bus starts at a start point, as most rides do).
class World : public BenchGame {
 public:
  World()
      : BenchGame("busline-bench-world", [](platform::KeyValueStore& progress) {
          progress.SetInt(busline::PlayerPrefsHandler::CompletedRides, 7);
          progress.SetInt(busline::PlayerPrefsHandler::FirstFiveRidesCount, 5);
        }) {}

  void Enter() {
    busline::HeadlessSession::EnterLikeTheGarage("DayScene", 0, 0);
    Run([] { return busline::Manager::Instance != nullptr; });
  }

  static bool Driving() {
    const busline::Player* bus = busline::Player::Instance.Get();
    return bus && bus->vehicleController && bus->vehicleController->speed() > 20.0f;
  }
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// A frame of exactly one fixed step while the autopilot drives to the pickup.
void BM_OpenWorldFixedStep(benchmark::State& state) {
  World world;
  world.Enter();
  world.Run(World::Driving);
  std::vector<double> steps;
  const float fixed = platform::Time::fixedDeltaTime();
  for (auto _ : state) {
    const auto begin = Clock::now();
    world.engine->Step(fixed);
    steps.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
  }
  state.counters["median_us"] = Median(steps);
  state.counters["driving_at_end"] = World::Driving() ? 1.0 : 0.0;
}
// 600 steps are 12 s of driving, well before the bus reaches a pickup.
BENCHMARK(BM_OpenWorldFixedStep)->Iterations(600)->Unit(benchmark::kMicrosecond);

// From the scene's load to the level panel of the completed ride, scene build included.
void BM_AutopilotRide(benchmark::State& state) {
  World world;
  double gameSeconds = 0.0;
  double realSeconds = 0.0;
  for (auto _ : state) {
    const int before = world.completed;
    const auto begin = Clock::now();
    world.Enter();
    gameSeconds += world.Run([&] { return world.completed > before; });
    realSeconds += std::chrono::duration<double>(Clock::now() - begin).count();
  }
  state.counters["game_s_per_ride"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["speedup"] = realSeconds > 0.0 ? gameSeconds / realSeconds : 0.0;
  state.counters["rides_completed"] = world.completed;
}
BENCHMARK(BM_AutopilotRide)->Iterations(5)->Unit(benchmark::kMillisecond);

// Routes from every start point to every pickup point of the open world, as the GPS asks.
void BM_TownPathQuery(benchmark::State& state) {
  World world;
  world.Enter();
  std::vector<glm::vec3> starts;
  for (const auto& start : busline::Manager::Instance->vehicleStartPosition) {
    starts.push_back(start->position());
  }
  std::vector<glm::vec3> goals;
  const busline::PassengerManager& dispatch = *busline::PassengerManager::Instance;
  for (const busline::RidesChoice* side : {&dispatch.northSideRides, &dispatch.southSideRides}) {
    for (const auto* list : {&side->highFarePickupPoints, &side->lowFarePickupPoints}) {
      for (const auto& point : *list) {
        goals.push_back(point->transform().position());
      }
    }
  }
  platform::NavMeshPath path;
  std::size_t query = 0;
  std::size_t corners = 0;
  for (auto _ : state) {
    const glm::vec3 from = starts[query % starts.size()];
    const glm::vec3 to = goals[(query / starts.size()) % goals.size()];
    benchmark::DoNotOptimize(
        platform::NavMesh::CalculatePath(from, to, platform::NavMesh::AllAreas, path));
    corners += path.corners.size();
    ++query;
  }
  state.counters["corners_per_path"] =
      static_cast<double>(corners) / static_cast<double>(std::max<std::size_t>(query, 1));
}
BENCHMARK(BM_TownPathQuery)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
