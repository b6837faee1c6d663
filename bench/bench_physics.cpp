// Cost of one fixed step of a town-sized physics world: 300 static blocks, 20 dynamic crates
// driving through the streets and 10 triggers across them. Goal: well under 0.5 ms a step; the
// median is reported as median_us.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace platform;

constexpr float kStep = 0.02f;
constexpr float kBlockSpacing = 12.0f;

GameObject* Box(const glm::vec3& position, const glm::vec3& size) {
  GameObject* object = GameObject::Create("box");
  object->transform().SetPosition(position);
  object->AddComponent<BoxCollider>()->size = size;
  return object;
}

float Street(int index) {
  return -108.0f + kBlockSpacing * static_cast<float>(index % 19);
}

// A 20 x 15 grid of 8 m blocks on a ground slab; crates in the streets between the blocks.
std::vector<Rigidbody*> BuildTown() {
  Box({0.0f, -0.5f, 0.0f}, {400.0f, 1.0f, 400.0f});
  for (int i = 0; i < 20; ++i) {
    for (int j = 0; j < 15; ++j) {
      Box({kBlockSpacing * static_cast<float>(i) - 114.0f, 4.0f,
           kBlockSpacing * static_cast<float>(j) - 84.0f},
          glm::vec3(8.0f));
    }
  }
  for (int t = 0; t < 10; ++t) {
    Box({Street(2 * t), 1.0f, -60.0f}, {4.0f, 2.0f, 2.0f})->GetComponent<BoxCollider>()->isTrigger =
        true;
  }
  std::vector<Rigidbody*> crates;
  for (int k = 0; k < 20; ++k) {
    GameObject* crate =
        Box({Street(k), 1.0f, -70.0f + 20.0f * static_cast<float>(k / 19)}, {2.0f, 2.0f, 4.0f});
    crates.push_back(crate->AddComponent<Rigidbody>());
  }
  return crates;
}

// The crates are driven up and down their streets, so that they keep sliding and keep passing
// the triggers; the driving is not timed.
void Drive(const std::vector<Rigidbody*>& crates, int step) {
  if (step % 50 == 0) {
    const float speed = (step / 200) % 2 == 0 ? 6.0f : -6.0f;
    for (Rigidbody* crate : crates) {
      crate->SetVelocity({0.0f, crate->velocity().y, speed});
    }
  }
}

void BM_TownFixedStep(benchmark::State& state) {
  Engine engine;
  PhysicsWorld& physics = engine.EmplaceModule<PhysicsWorld>();
  const std::vector<Rigidbody*> crates = BuildTown();
  int step = 0;
  for (; step < 50; ++step) {  // settle onto the ground
    physics.FixedStep(kStep);
  }
  std::vector<double> micros;
  for (auto _ : state) {
    Drive(crates, step++);
    const auto start = std::chrono::steady_clock::now();
    physics.FixedStep(kStep);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());
    micros.push_back(elapsed.count() * 1e6);
  }
  std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
}

BENCHMARK(BM_TownFixedStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
