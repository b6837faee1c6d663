#include "platform/ui/TweenRunner.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace platform {

namespace {
// tweeny keeps a duration in 16-bit ticks; progress is fed from our own clock, so the ticks
// only set how finely the curve is sampled.
constexpr float kTicksPerSecond = 1000.0f;
constexpr float kMostTicks = 65535.0f;

std::uint16_t Ticks(float seconds) {
  return static_cast<std::uint16_t>(
      std::clamp(std::round(seconds * kTicksPerSecond), 1.0f, kMostTicks));
}
}  // namespace

TweenRunner& TweenRunner::Get() {
  if (!instance) {
    GameObject* holder = Engine::Current().persistentScene().CreateObject("TweenRunner");
    instance = holder->AddComponent<TweenRunner>();
  }
  return *instance;
}

TweenHandle TweenRunner::Add(GameObject& target, glm::vec3 scale, float seconds,
                             std::function<void()> onComplete) {
  if (!(seconds >= 0.0f)) {
    spdlog::warn("tween of \"{}\": duration {} s taken as 0", target.name, seconds);
    seconds = 0.0f;
  }
  for (Running& other : running) {
    other.over = other.over || other.target == &target;
  }
  const glm::vec3 from = target.transform().localScale();
  const TweenHandle handle{++lastId};
  running.push_back(Running{
      handle, &target,
      tweeny::from(from.x, from.y, from.z).to(scale.x, scale.y, scale.z).during(Ticks(seconds)),
      scale, seconds, 0.0, std::move(onComplete)});
  return handle;
}

void TweenRunner::Cancel(TweenHandle handle) {
  for (Running& tween : running) {
    tween.over = tween.over || tween.handle == handle;
  }
}

bool TweenRunner::IsRunning(TweenHandle handle) const {
  return std::any_of(running.begin(), running.end(), [&](const Running& tween) {
    return tween.handle == handle && !tween.over && tween.target;
  });
}

void TweenRunner::Update() {
  // Callbacks may start or cancel tweens: new ones wait for the next frame.
  const std::size_t count = running.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (running[i].over) {
      continue;
    }
    if (!running[i].target) {
      running[i].over = true;  // its object is gone: end quietly
      continue;
    }
    if (Advance(running[i], Time::deltaTime())) {
      running[i].over = true;
      // The callback may add tweens, which can move the list: take it out first.
      std::function<void()> onComplete = std::move(running[i].onComplete);
      if (onComplete) {
        onComplete();
      }
    }
  }
  std::erase_if(running, [](const Running& tween) { return tween.over; });
}

bool TweenRunner::Advance(Running& tween, float dt) {
  tween.elapsed += dt;
  const bool done = tween.elapsed >= static_cast<double>(tween.seconds);
  Transform& moved = tween.target->transform();
  if (done) {
    moved.SetLocalScale(tween.goal);  // exactly, whatever the curve's rounding
    return true;
  }
  const auto scale =
      tween.curve.seek(static_cast<float>(tween.elapsed / static_cast<double>(tween.seconds)));
  moved.SetLocalScale({scale[0], scale[1], scale[2]});
  return false;
}

}  // namespace platform
