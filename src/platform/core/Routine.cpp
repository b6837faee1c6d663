/*
 * Connects coroutine suspension to the scheduler's bookkeeping. Awaiting a nested routine passes
 * control straight into it and, at its end, straight back to the outer one. The timed waits
 * instead record in the shared RoutineEntry what they wait for, which the scheduler reads to
 * decide when to resume.
 */
#include "platform/core/Routine.h"

#include "platform/core/AsyncOperation.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

namespace platform {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) const noexcept {
  if (auto outer = finished.promise().continuation) {
    return outer;
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle outer) const noexcept {
  // Set before the nested frame runs, because its own waits reach the entry through its promise.
  nested.promise().entry = outer.promise().entry;
  nested.promise().continuation = outer;
  return nested;
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle) {
      handle.destroy();
    }
    handle = std::exchange(other.handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle) {
    handle.destroy();
  }
}

void RoutineEntry::WaitFrames(WaitKind kind) {
  waitKind = kind;
  // A wait begun in frame 10 is not ready before frame 11, even for zero seconds.
  readyFrame = static_cast<std::uint64_t>(Time::frameCount()) + 1;
}

namespace {
RoutineEntry& Suspending(Routine::Handle routine) {
  RoutineEntry& entry = *routine.promise().entry;
  // The scheduler must resume this innermost frame, not the root, which may itself be awaiting it.
  entry.leaf = routine;
  return entry;
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle routine) const {
  Suspending(routine).WaitFrames(RoutineEntry::WaitKind::NextFrame);
}

void WaitForSeconds::await_suspend(Routine::Handle routine) const {
  RoutineEntry& entry = Suspending(routine);
  entry.WaitFrames(RoutineEntry::WaitKind::GameTime);
  entry.until = Time::preciseTime() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle routine) const {
  RoutineEntry& entry = Suspending(routine);
  entry.WaitFrames(RoutineEntry::WaitKind::RealTime);
  entry.until = Time::preciseRealtime() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle routine) const {
  RoutineEntry& entry = Suspending(routine);
  entry.WaitFrames(RoutineEntry::WaitKind::Condition);
  entry.condition = condition;
}

void WaitForOperation::await_suspend(Routine::Handle routine) const {
  RoutineEntry& entry = Suspending(routine);
  entry.WaitFrames(RoutineEntry::WaitKind::Operation);
  entry.operation = operation;
}

}  // namespace platform
