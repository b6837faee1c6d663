// Keeps the started routines and resumes them when their wait is over.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ObjectRegistry.h"
#include "platform/core/Routine.h"

namespace platform {

class Component;

struct RoutineEntry {
  enum class WaitKind { NextFrame, GameTime, RealTime, Condition, Operation };

  std::uint64_t id = 0;
  ObjectHandle owner;
  Routine::Handle root;
  std::coroutine_handle<> leaf;  // the innermost frame that is waiting
  WaitKind waitKind = WaitKind::NextFrame;
  std::uint64_t readyFrame = 0;
  double until = 0.0;
  std::function<bool()> condition;
  std::shared_ptr<AsyncOperation> operation;
  bool survivesDeactivation = false;  // the routine behind Invoke
  bool running = false;
  bool stopped = false;

  void WaitFrames(WaitKind kind);
};

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component& owner, Routine routine, bool survivesDeactivation);
  void Stop(RoutineHandle handle);
  // Stops the owner's routines; `includeInvokes` also drops its pending Invoke calls.
  void StopAllOf(const Component& owner, bool includeRoutines, bool includeInvokes);
  bool HasInvokesOf(const Component& owner) const;
  bool IsRunning(RoutineHandle handle) const;
  void ResumeReady();
  std::size_t Count() const { return entries.size(); }

 private:
  static bool Ready(const RoutineEntry& entry);
  void Resume(RoutineEntry& entry);
  void Finish(RoutineEntry& entry);
  void Compact();
  RoutineEntry* Find(RoutineHandle handle) const;

  std::vector<std::unique_ptr<RoutineEntry>> entries;
  std::uint64_t nextId = 1;
};

}  // namespace platform
