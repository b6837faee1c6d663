// A frame of a crowd: 0 to 200 passers-by (the town's jointed figures, some fifteen parts each, in
// mixed outfits) walking in circles on a square under the sun, drawn at 1280×720 in process into
// an offscreen GL context (SDL's offscreen driver; Mesa's llvmpipe here) at the default graphics
// preset. Each row gives the wall time of a whole frame (the game's passes, the draw and the read
// back that waits for it), the mesh draws and the copies they drew: the copies grow with the
// crowd, the draws do not.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/app/Window.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MeshFilter.h"
#include "platform/core/MeshRenderer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "town/PeopleBuilder.h"
#include "town/PrimitiveMeshes.h"

namespace {

constexpr float kPace = 1.4f;  // m/s

// The crowd's world: the engine, its renderer in the window's context, and the walkers.
struct Crowd {
  explicit Crowd(platform::Window& window, int people) {
    window.PumpEvents();
    engine.EmplaceModule<platform::PhysicsWorld>();
    renderer = &engine.EmplaceModule<platform::Renderer>();
    platform::Scene& scene = engine.activeScene();
    platform::GameObject* ground = scene.CreateObject("Ground");
    ground->transform().SetLocalScale({60.0f, 0.1f, 60.0f});
    ground->AddComponent<platform::MeshFilter>()->mesh = busline::PrimitiveMeshes::UnitBox();
    ground->AddComponent<platform::MeshRenderer>()->castShadows = false;
    platform::GameObject* eye = scene.CreateObject("Eye");
    eye->AddComponent<platform::Camera>();
    eye->transform().SetPosition({0.0f, 9.0f, -22.0f});
    eye->transform().LookAt({0.0f, 0.0f, 0.0f});
    for (int i = 0; i < people; ++i) {
      platform::GameObject* figure = busline::PeopleBuilder::Figure(
          scene, "Walker" + std::to_string(i), nullptr,
          busline::PeopleBuilder::PassengerOutfit(i % 2 == 0 ? "Female" : "Male", i));
      figure->SetActive(true);
      figure->GetComponent<platform::Animator>()->SetFloat("Speed", kPace);
      walkers.push_back(figure);
    }
  }

  // Each walker on a circle of its own around the square's centre.
  void Walk(float time) {
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      const float radius = 2.0f + static_cast<float>(i % 10) * 1.5f;
      const float angle = time * kPace / radius + static_cast<float>(i) * 0.7f;
      walkers[i]->transform().SetPosition(
          {radius * std::cos(angle), 0.0f, radius * std::sin(angle)});
      walkers[i]->transform().SetEulerAngles({0.0f, -glm::degrees(angle), 0.0f});
    }
  }

  platform::Engine engine;
  platform::Renderer* renderer = nullptr;
  std::vector<platform::GameObject*> walkers;
};

void CrowdFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const std::unique_ptr<platform::Window> window =
      platform::Window::Open({{1280, 720}, false, false});
  if (!window) {
    state.SkipWithError("no offscreen GL context (SDL's offscreen driver needs Mesa's EGL)");
    return;
  }
  auto crowd = std::make_unique<Crowd>(*window, static_cast<int>(state.range(0)));
  constexpr float kStep = 1.0f / 60.0f;
  float time = 0.0f;
  for (int warm = 0; warm < 10; ++warm) {
    crowd->Walk(time += kStep);
    crowd->engine.Step(kStep);
  }
  for (auto _ : state) {
    crowd->Walk(time += kStep);
    crowd->engine.Step(kStep);
    benchmark::DoNotOptimize(crowd->renderer->ReadPixels());
  }
  state.counters["draws"] = crowd->renderer->lastFrame().draws;
  state.counters["copies"] = crowd->renderer->lastFrame().instances;
  crowd.reset();  // the renderer needs the window's context until it is gone
}

BENCHMARK(CrowdFrame)
    ->Arg(0)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
