// A parking level at speed: from the scene's load to its success panel, the autopilot planning
// round the obstacles and driving into the bay, scene build included, against real time; and one
// fixed step while it drives.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchGame.h"
#include "parking/ParkingManager.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/vehicle/CarController.h"
#include "state/SceneTable.h"

namespace {

using Clock = std::chrono::steady_clock;

class Yard : public BenchGame {
 public:
  Yard() : BenchGame("busline-bench-parking") {}

  // A new level drawn from `seed`, once its controller has started.
  void Enter(std::uint32_t seed) {
    platform::Random::InitState(seed);
    const busline::ParkingManager* before = busline::ParkingManager::Instance.Get();
    busline::HeadlessSession::EnterLikeTheGarage(
        busline::SceneTable::Name(busline::SceneKind::kParking), 0, 0);
    Run([&] {
      return busline::ParkingManager::Instance && busline::ParkingManager::Instance.Get() != before;
    });
  }

  static bool Driving() {
    const busline::ParkingManager* parking = busline::ParkingManager::Instance.Get();
    return parking && parking->vehicleController && parking->vehicleController->speed() > 8.0f;
  }
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// From the scene's load to the success panel's next button, a new level drawn each time.
void BM_ParkingLevel(benchmark::State& state) {
  Yard yard;
  double gameSeconds = 0.0;
  double realSeconds = 0.0;
  std::uint32_t seed = 1;
  for (auto _ : state) {
    const int before = yard.completed;
    const auto begin = Clock::now();
    yard.Enter(seed++);
    gameSeconds += yard.Run([&] { return yard.completed > before; });
    realSeconds += std::chrono::duration<double>(Clock::now() - begin).count();
  }
  state.counters["game_s_per_level"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["speedup"] = realSeconds > 0.0 ? gameSeconds / realSeconds : 0.0;
  state.counters["levels_completed"] = yard.completed;
}
BENCHMARK(BM_ParkingLevel)->Iterations(10)->Unit(benchmark::kMillisecond);

// A frame of exactly one fixed step while the autopilot drives across the yard.
void BM_ParkingFixedStep(benchmark::State& state) {
  Yard yard;
  yard.Enter(1);
  yard.Run(Yard::Driving);
  std::vector<double> steps;
  const float fixed = platform::Time::fixedDeltaTime();
  for (auto _ : state) {
    const auto begin = Clock::now();
    yard.engine->Step(fixed);
    steps.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
  }
  state.counters["median_us"] = Median(steps);
}
BENCHMARK(BM_ParkingFixedStep)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
