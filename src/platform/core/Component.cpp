/*
 * Passes a component's requests on to the engine and its routine scheduler, and notes which
 * per-frame hooks a class leaves at their defaults. Requests change the component's own flags
 * first, and the engine reads those flags to decide which callbacks go out. Destruction is only
 * queued here and is carried out late in the frame.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <spdlog/spdlog.h>

namespace platform {

namespace {
// Parameters by value: the frame owns its copies.
Routine CallAfter(std::function<void()> action, float seconds) {
  co_await WaitForSeconds(seconds);
  action();
}
}  // namespace

Component::~Component() = default;

// Reached only when the class has no override; the bit then marks the hook as unused.
void Component::Update() {
  hooksUnused |= static_cast<std::uint8_t>(ComponentHook::Update);
}

void Component::FixedUpdate() {
  hooksUnused |= static_cast<std::uint8_t>(ComponentHook::FixedUpdate);
}

void Component::LateUpdate() {
  hooksUnused |= static_cast<std::uint8_t>(ComponentHook::LateUpdate);
}

void Component::CallHook(ComponentHook hook) {
  switch (hook) {
    case ComponentHook::FixedUpdate:
      FixedUpdate();
      break;
    case ComponentHook::Update:
      Update();
      break;
    case ComponentHook::LateUpdate:
      LateUpdate();
      break;
  }
}

Transform& Component::transform() const {
  return owner->transform();
}

void Component::SetEnabled(bool value) {
  if (enabledFlag == value) {
    return;
  }
  enabledFlag = value;
  // The flag is already stored, so a component that has not had its Awake picks the value up when
  // Engine::Activate runs.
  if (!awoken || destroyed || !owner->activeInHierarchy() || !owner->scene().isLive()) {
    return;
  }
  if (value) {
    Engine::Current().Activate(*this);
  } else {
    Engine::Current().SendDisable(*this);
  }
}

// enableSent flips before each callback, so this is already true inside OnEnable and already false
// inside OnDisable.
bool Component::isActiveAndEnabled() const {
  return enableSent && !destroyed;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Only the object's state counts: a disabled component on an active object may still start
  // routines.
  if (destroyed || !owner->activeInHierarchy()) {
    spdlog::warn("routine not started: \"{}\" is inactive", owner->name);
    return {};
  }
  return Engine::Current().routines().Start(*this, std::move(routine), false);
}

void Component::StopRoutine(RoutineHandle handle) {
  Engine::Current().routines().Stop(handle);
}

void Component::StopAllRoutines() {
  Engine::Current().routines().StopAllOf(*this, true, false);
}

void Component::Invoke(std::function<void()> action, float seconds) {
  Engine::Current().routines().Start(*this, CallAfter(std::move(action), seconds), true);
}

void Component::CancelInvoke() {
  Engine::Current().routines().StopAllOf(*this, false, true);
}

bool Component::IsInvoking() const {
  return Engine::Current().routines().HasInvokesOf(*this);
}

void Component::RequestDestroy() {
  // Repeated requests make one queue entry.
  if (!destroyRequested && !destroyed) {
    destroyRequested = true;
    Engine::Current().QueueDestroy(*this);
  }
}

}  // namespace platform
