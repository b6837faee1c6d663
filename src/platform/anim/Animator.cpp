/*
 * Stores named parameters and layer weights, and moves playback time and bool blends forward on
 * each Update. A bool holds a value and a separate blend: SetBool on a known name changes only the
 * value, and Update then steps the blend toward it. Reading an unset float or bool gives a default
 * and goes through ReportUnknown.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace platform {

void Animator::SetFloat(std::string_view name, float value) {
  floats.insert_or_assign(std::string(name), value);
}

float Animator::GetFloat(std::string_view name) const {
  if (const auto found = floats.find(name); found != floats.end()) {
    return found->second;
  }
  ReportUnknown("float", name);
  return 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (const auto found = bools.find(name); found != bools.end()) {
    found->second.value = value;
    return;
  }
  // A new bool starts with its blend already at the goal, so its first value does not ease in.
  bools.emplace(std::string(name), BoolParameter{value, value ? 1.0f : 0.0f});
}

bool Animator::GetBool(std::string_view name) const {
  if (const auto found = bools.find(name); found != bools.end()) {
    return found->second.value;
  }
  ReportUnknown("bool", name);
  return false;
}

void Animator::SetLayerWeight(int layer, float weight) {
  assert(layer >= 0 && "Animator::SetLayerWeight: layers are numbered from 0");
  // std::clamp would let NaN through, since its comparisons with NaN are all false.
  if (std::isnan(weight)) {
    spdlog::warn("animator of \"{}\": layer {} weight NaN taken as 0", gameObject().name, layer);
    weight = 0.0f;
  }
  const auto index = static_cast<std::size_t>(layer);
  if (index >= layerWeights.size()) {
    layerWeights.resize(index + 1, 0.0f);
  }
  layerWeights[index] = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
  assert(layer >= 0 && "Animator::GetLayerWeight: layers are numbered from 0");
  const auto index = static_cast<std::size_t>(layer);
  return index < layerWeights.size() ? layerWeights[index] : 0.0f;
}

float Animator::GetBoolBlend(std::string_view name) const {
  const auto found = bools.find(name);
  return found != bools.end() ? found->second.blend : 0.0f;
}

void Animator::Update() {
  const float step = Time::deltaTime() * std::max(speed, 0.0f);
  playback += step;
  // At speed 1 with 0.25 s to cross, a 0.1 s frame gives 0.4, so a blend goes 0, 0.4, 0.8, 1. A
  // duration of 0 gives the whole range in one Update.
  const float change = transitionDuration > 0.0f ? step / transitionDuration : 1.0f;
  for (auto& [name, parameter] : bools) {
    const float goal = parameter.value ? 1.0f : 0.0f;
    parameter.blend += std::clamp(goal - parameter.blend, -change, change);
  }
}

void Animator::ReportUnknown(std::string_view kind, std::string_view name) const {
  // Floats and bools share this set, so a name read as both kinds is logged only the first time.
  if (reported.insert(std::string(name)).second) {
    spdlog::debug("animator of \"{}\" has no {} parameter \"{}\"; read as its default",
                  gameObject().name, kind, name);
  }
}

}  // namespace platform
