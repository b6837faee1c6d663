// The open world at speed: one fixed step with the bus driving (physics, triggers, every
// FixedUpdate including the GPS route), a whole ride played by the autopilot against real time,
// and a route query on the town's navigation mesh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "autopilot/Autopilot.h"
#include "platform/ads/AdKit.h"
#include "platform/ads/RecordingAdKit.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/vehicle/CarController.h"
#include "rides/PassengerManager.h"
#include "rides/Player.h"
#include "scenes/HeadlessSession.h"
#include "scenes/RunServices.h"
#include "scenes/SceneRegistry.h"
#include "session/Manager.h"
#include "state/GameConstants.h"
#include "state/PlayerPrefsHandler.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;

// A headless run of the game over a store in a temporary file, past its first ride (so the bus
// starts at a start point, as most rides do), with the autopilot engaged on every scene.
class World {
 public:
  World()
      : folder(std::filesystem::temp_directory_path() / "busline-bench-world"),
        store((std::filesystem::create_directories(folder), folder / "prefs.db")) {
    spdlog::set_level(spdlog::level::warn);
    platform::PlayerPrefs::Install(&store);
    platform::AdKit::Install(&ads);
    store.DeleteAll();
    store.SetInt(busline::PlayerPrefsHandler::CompletedRides, 7);
    store.SetInt(busline::PlayerPrefsHandler::FirstFiveRidesCount, 5);
    busline::GameConstants::ResetSession();
    engine = std::make_unique<platform::Engine>();
    engine->EmplaceModule<platform::PhysicsWorld>();
    busline::SceneRegistry::RegisterAll();
    busline::RunServices::Create(engine->activeScene());
    autoplay = busline::HeadlessSession::Autoplay([this] {
      ++rides;
      return false;
    });
  }

  ~World() {
    engine->sceneLoaded().Unsubscribe(autoplay);
    engine.reset();
    platform::AdKit::Install(nullptr);
    platform::PlayerPrefs::Install(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  void Enter() {
    busline::HeadlessSession::EnterLikeTheGarage("DayScene", 0, 0);
    Run([] { return busline::Manager::Instance != nullptr; });
  }

  // Steps until `done`, at most `seconds` of game time; the game seconds it took.
  double Run(const std::function<bool()>& done, double seconds = 600.0) {
    const double start = platform::Time::preciseTime();
    while (!done() && platform::Time::preciseTime() - start < seconds) {
      engine->Step(kFrame);
    }
    return platform::Time::preciseTime() - start;
  }

  static bool Driving() {
    const busline::Player* bus = busline::Player::Instance.Get();
    return bus && bus->vehicleController && bus->vehicleController->speed() > 20.0f;
  }

  std::filesystem::path folder;
  platform::KeyValueStore store;
  platform::RecordingAdKit ads;
  std::unique_ptr<platform::Engine> engine;
  platform::EventToken autoplay;
  int rides = 0;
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
    const int before = world.rides;
    const auto begin = Clock::now();
    world.Enter();
    gameSeconds += world.Run([&] { return world.rides > before; });
    realSeconds += std::chrono::duration<double>(Clock::now() - begin).count();
  }
  state.counters["game_s_per_ride"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["speedup"] = realSeconds > 0.0 ? gameSeconds / realSeconds : 0.0;
  state.counters["rides_completed"] = world.rides;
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
