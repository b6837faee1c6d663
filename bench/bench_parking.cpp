// A parking level at speed: from the scene's load to its success panel, the autopilot planning
// round the obstacles and driving into the bay, scene build included, against real time; and one
// fixed step while it drives.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <spdlog/spdlog.h>

#include "parking/ParkingManager.h"
#include "platform/ads/AdKit.h"
#include "platform/ads/RecordingAdKit.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/vehicle/CarController.h"
#include "scenes/HeadlessSession.h"
#include "scenes/RunServices.h"
#include "scenes/SceneRegistry.h"
#include "state/GameConstants.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;

// A headless run of the game over a store in a temporary file, the autopilot engaged on every
// scene and holding at each success panel.
class Yard {
 public:
  Yard()
      : folder(std::filesystem::temp_directory_path() / "busline-bench-parking"),
        store((std::filesystem::create_directories(folder), folder / "prefs.db")) {
    spdlog::set_level(spdlog::level::warn);
    platform::PlayerPrefs::Install(&store);
    platform::AdKit::Install(&ads);
    store.DeleteAll();
    busline::GameConstants::ResetSession();
    engine = std::make_unique<platform::Engine>();
    engine->EmplaceModule<platform::PhysicsWorld>();
    busline::SceneRegistry::RegisterAll();
    busline::RunServices::Create(engine->activeScene());
    autoplay = busline::HeadlessSession::Autoplay([this] {
      ++levels;
      return false;
    });
  }

  ~Yard() {
    engine->sceneLoaded().Unsubscribe(autoplay);
    engine.reset();
    platform::AdKit::Install(nullptr);
    platform::PlayerPrefs::Install(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  void Enter(std::uint32_t seed) {
    platform::Random::InitState(seed);
    const busline::ParkingManager* before = busline::ParkingManager::Instance.Get();
    busline::HeadlessSession::EnterLikeTheGarage("Parking", 0, 0);
    Run([&] {
      return busline::ParkingManager::Instance && busline::ParkingManager::Instance.Get() != before;
    });
  }

  // Steps until `done`, at most `seconds` of game time; the game seconds it took.
  double Run(const std::function<bool()>& done, double seconds = 300.0) {
    const double start = platform::Time::preciseTime();
    while (!done() && platform::Time::preciseTime() - start < seconds) {
      engine->Step(kFrame);
    }
    return platform::Time::preciseTime() - start;
  }

  static bool Driving() {
    const busline::ParkingManager* parking = busline::ParkingManager::Instance.Get();
    return parking && parking->vehicleController && parking->vehicleController->speed() > 8.0f;
  }

  std::filesystem::path folder;
  platform::KeyValueStore store;
  platform::RecordingAdKit ads;
  std::unique_ptr<platform::Engine> engine;
  platform::EventToken autoplay;
  int levels = 0;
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
    const int before = yard.levels;
    const auto begin = Clock::now();
    yard.Enter(seed++);
    gameSeconds += yard.Run([&] { return yard.levels > before; });
    realSeconds += std::chrono::duration<double>(Clock::now() - begin).count();
  }
  state.counters["game_s_per_level"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["speedup"] = realSeconds > 0.0 ? gameSeconds / realSeconds : 0.0;
  state.counters["levels_completed"] = yard.levels;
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
