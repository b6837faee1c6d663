// The open world at speed: one fixed step with the bus driving (physics, triggers, every
// FixedUpdate including the GPS route), a whole ride played by the autopilot against real time,
// the headless factor (game seconds played per real second, traffic and HUD included, as
// `--headless` runs at 60 frames a game second), and a route query on the town's navigation
// mesh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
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
#include "state/SceneTable.h"
#include "traffic/SetAIPath.h"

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
    busline::HeadlessSession::EnterLikeTheGarage(
        busline::SceneTable::Name(busline::SceneKind::kOpenWorld), 0, 0);
    Run([] { return busline::Manager::Instance != nullptr; });
  }

  static bool Driving() {
    const busline::Player* bus = busline::Player::Instance.Get();
    return bus && bus->vehicleController && bus->vehicleController->speed() > 20.0f;
  }
};

// Cars and walkers out near the bus that moved since `before`.
struct Counted {
  int cars = 0;
  int walkers = 0;
};

std::map<const busline::Movement*, glm::vec3> Where() {
  std::map<const busline::Movement*, glm::vec3> where;
  const busline::Autopilot& autopilot = *busline::Autopilot::Instance;
  for (const auto* list : {&autopilot.cars, &autopilot.walkers}) {
    for (const auto& mover : *list) {
      if (mover && mover->gameObject().activeInHierarchy()) {
        where[mover.Get()] = mover->transform().position();
      }
    }
  }
  return where;
}

Counted MovingAround(const std::map<const busline::Movement*, glm::vec3>& before) {
  constexpr float kAround = 150.0f;
  const glm::vec3 bus = busline::Player::Instance->transform().position();
  const busline::Autopilot& autopilot = *busline::Autopilot::Instance;
  const auto count = [&](const std::vector<platform::Ref<busline::Movement>>& movers) {
    int moving = 0;
    for (const auto& mover : movers) {
      const auto was = before.find(mover.Get());
      if (mover && mover->gameObject().activeInHierarchy() && was != before.end() &&
          glm::distance(was->second, mover->transform().position()) > 0.5f &&
          glm::distance(mover->transform().position(), bus) < kAround) {
        ++moving;
      }
    }
    return moving;
  };
  return {count(autopilot.cars), count(autopilot.walkers)};
}

// The traffic's zones of the scene, found the way a tool would: by looking.
std::vector<busline::SetAIPath*> Zones() {
  std::vector<busline::SetAIPath*> zones;
  for (platform::GameObject* root : platform::SceneManager::GetActiveScene().GetRootGameObjects()) {
    for (platform::Transform* child : root->transform().Children()) {
      if (auto* zone = child->gameObject().GetComponent<busline::SetAIPath>()) {
        zones.push_back(zone);
      }
    }
  }
  return zones;
}

// Exactly `count` movers out, taken in turn from every zone, and the zones no longer switching.
int SendOut(int count) {
  std::vector<busline::SetAIPath*> zones = Zones();
  for (busline::SetAIPath* zone : zones) {
    zone->SetEnabled(false);
    for (const auto& mover : zone->aIPlayers) {
      mover->gameObject().SetActive(false);
    }
  }
  int out = 0;
  for (std::size_t i = 0; out < count; ++i) {
    bool any = false;
    for (busline::SetAIPath* zone : zones) {
      if (i >= zone->aIPlayers.size() || out >= count) {
        continue;
      }
      any = true;
      busline::Movement& mover = *zone->aIPlayers[i];
      mover.wayPoint = zone->waypoints[i];
      mover.transform().SetPositionAndRotation(zone->spawnPoints[i]->position(),
                                               zone->spawnPoints[i]->rotation());
      mover.currentPoint = 0;
      mover.gameObject().SetActive(true);
      ++out;
    }
    if (!any) {
      break;
    }
  }
  return out;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// A frame of exactly one fixed step while the autopilot drives to the pickup.
void BM_OpenWorldFixedStep(benchmark::State& state) {
  World world;
  world.Enter();
  world.Run(World::Driving);
  const auto before = Where();
  std::vector<double> steps;
  const float fixed = platform::Time::fixedDeltaTime();
  for (auto _ : state) {
    const auto begin = Clock::now();
    world.engine->Step(fixed);
    steps.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
  }
  const Counted moving = MovingAround(before);
  state.counters["median_us"] = Median(steps);
  state.counters["driving_at_end"] = World::Driving() ? 1.0 : 0.0;
  state.counters["cars_moving"] = moving.cars;
  state.counters["walkers_moving"] = moving.walkers;
}
// 600 steps are 12 s of driving, well before the bus reaches a pickup.
BENCHMARK(BM_OpenWorldFixedStep)->Iterations(600)->Unit(benchmark::kMicrosecond);

// The same step with exactly this many cars and walkers out, to show how the cost grows.
void BM_TrafficAgentsStep(benchmark::State& state) {
  World world;
  world.Enter();
  world.Run(World::Driving);
  const int out = SendOut(static_cast<int>(state.range(0)));
  std::vector<double> steps;
  const float fixed = platform::Time::fixedDeltaTime();
  for (auto _ : state) {
    const auto begin = Clock::now();
    world.engine->Step(fixed);
    steps.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
  }
  state.counters["median_us"] = Median(steps);
  state.counters["agents"] = out;
}
BENCHMARK(BM_TrafficAgentsStep)
    ->Arg(0)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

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

// A minute of the open world as `--headless --autoplay` plays it, once the bus drives.
void BM_HeadlessFactor(benchmark::State& state) {
  World world;
  world.Enter();
  world.Run(World::Driving);
  double gameSeconds = 0.0;
  double realSeconds = 0.0;
  for (auto _ : state) {
    const auto begin = Clock::now();
    gameSeconds += world.Run([] { return false; }, 60.0);
    realSeconds += std::chrono::duration<double>(Clock::now() - begin).count();
  }
  state.counters["headless_factor"] = realSeconds > 0.0 ? gameSeconds / realSeconds : 0.0;
}
BENCHMARK(BM_HeadlessFactor)->Iterations(1)->Unit(benchmark::kMillisecond);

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
