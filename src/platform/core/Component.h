// Base of every behaviour attached to a game object; the engine calls its lifecycle hooks in the
// frame order of Engine::Frame.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/HookList.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner; }
  Transform& transform() const;

  bool enabled() const { return enabledFlag; }
  void SetEnabled(bool value);
  // Enabled, on an object active in the hierarchy of a running scene, and not destroyed.
  bool isActiveAndEnabled() const;

  // Runs the routine's body at once up to its first wait. The routine ends when it returns, when
  // stopped, or when this component's object is deactivated or destroyed. An inactive object
  // starts nothing (empty handle, and a log line).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Calls `action` after `seconds` of game time. Unlike routines, a pending call survives the
  // object being deactivated; it is dropped by CancelInvoke or when this component is destroyed.
  void Invoke(std::function<void()> action, float seconds);
  void CancelInvoke();
  bool IsInvoking() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The defaults note that the class has no such per-frame work, and the engine stops calling
  // them; an override must not call them.
  virtual void Update();
  virtual void FixedUpdate();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  void RequestDestroy() override;

 private:
  friend class GameObject;
  friend class Engine;
  friend class RoutineScheduler;
  friend class HookList;

  bool Runs() const { return enableSent && !destroyed; }
  void CallHook(ComponentHook hook);

  GameObject* owner = nullptr;
  bool enabledFlag = true;
  bool awoken = false;
  bool enableSent = false;  // OnEnable delivered and not yet matched by OnDisable
  bool started = false;
  bool startQueued = false;
  bool destroyed = false;
  bool destroyRequested = false;
  int routineCount = 0;  // lets deactivation skip the routine list for most components
  std::uint64_t creationIndex = 0;
  // ComponentHook bits: left as the default; present in the hook's list.
  std::uint8_t hooksUnused = 0;
  std::uint8_t hooksListed = 0;
};

}  // namespace platform
