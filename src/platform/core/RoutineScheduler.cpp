/*
 * Owns the started routines as entries and drives them until their coroutine frames are destroyed.
 * Start runs a routine at once to its first wait; after that, ResumeReady tests the waiting
 * entries on each pass and resumes those whose wait is over. Finishing destroys the frame but
 * leaves the entry in the list until Compact runs at the end of a pass, so indexes stay valid
 * while routines start and stop one another.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace platform {

namespace {
// Waits are compared with a small tolerance so that 60 frames of 1/60 s count as one second.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& entry : entries) {
    if (entry->root) {
      entry->root.destroy();
    }
  }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine,
                                      bool survivesDeactivation) {
  Routine::Handle frame = routine.Release();
  assert(frame && "StartRoutine: the routine was already started");
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextId++;
  entry->owner = owner.Handle();
  entry->root = frame;
  entry->leaf = frame;
  entry->survivesDeactivation = survivesDeactivation;
  // Must be set before Resume, since the first wait reaches the entry through the promise.
  frame.promise().entry = entry.get();
  // The entry lives on the heap, so this reference survives the list growing when the routine
  // starts others.
  RoutineEntry& started = *entry;
  entries.push_back(std::move(entry));
  ++owner.routineCount;
  Resume(started);
  return RoutineHandle{started.id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (RoutineEntry* entry = Find(handle); entry && !entry->stopped) {
    entry->stopped = true;
    // A routine that stops itself is still executing, so its frame cannot be destroyed here;
    // Resume finishes it once it suspends.
    if (!entry->running) {
      Finish(*entry);
    }
  }
}

void RoutineScheduler::StopAllOf(const Component& owner, bool includeRoutines,
                                 bool includeInvokes) {
  if (owner.routineCount == 0) {
    return;
  }
  const ObjectHandle handle = owner.Handle();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    RoutineEntry& entry = *entries[i];
    const bool selected = entry.survivesDeactivation ? includeInvokes : includeRoutines;
    if (entry.owner == handle && selected) {
      Stop(RoutineHandle{entry.id});
    }
  }
}

bool RoutineScheduler::HasInvokesOf(const Component& owner) const {
  return std::any_of(entries.begin(), entries.end(), [&](const auto& entry) {
    return entry->owner == owner.Handle() && entry->survivesDeactivation && !entry->stopped;
  });
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const RoutineEntry* entry = Find(handle);
  return entry && !entry->stopped;
}

void RoutineScheduler::ResumeReady() {
  // Routines started during this pass are appended and wait for a later frame.
  const std::size_t count = entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry& entry = *entries[i];
    if (!entry.stopped && Ready(entry)) {
      Resume(entry);
    }
  }
  Compact();
}

bool RoutineScheduler::Ready(const RoutineEntry& entry) {
  if (static_cast<std::uint64_t>(Time::frameCount()) < entry.readyFrame) {
    return false;
  }
  switch (entry.waitKind) {
    case RoutineEntry::WaitKind::NextFrame:
      return true;
    case RoutineEntry::WaitKind::GameTime:
      return Time::preciseTime() + kTimeTolerance >= entry.until;
    case RoutineEntry::WaitKind::RealTime:
      return Time::preciseRealtime() + kTimeTolerance >= entry.until;
    case RoutineEntry::WaitKind::Condition:
      return entry.condition();
    case RoutineEntry::WaitKind::Operation:
      return !entry.operation || entry.operation->isDone();  // no such scene: go on
  }
  return false;
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
  entry.running = true;
  // The old condition and operation are dropped before resuming, because the routine may record
  // its next wait in the same fields.
  entry.condition = nullptr;
  entry.operation.reset();
  try {
    entry.leaf.resume();
  } catch (...) {
    entry.running = false;
    // The frame is destroyed before the exception goes on to the caller. ResumeReady then ends
    // without reaching Compact, so the entry stays listed as stopped until a later pass.
    Finish(entry);
    throw;
  }
  entry.running = false;
  // Tests the root, not the leaf: when a nested routine ends, the outer one continues within the
  // same resume call and may have suspended again.
  if (entry.root.done() || entry.stopped) {
    Finish(entry);
  }
}

void RoutineScheduler::Finish(RoutineEntry& entry) {
  entry.stopped = true;
  if (!entry.root) {
    return;
  }
  // Destroying the outermost frame also destroys any nested routine it was awaiting.
  std::exchange(entry.root, {}).destroy();
  entry.leaf = {};
  // The owner may already be gone, in which case there is no count left to lower.
  if (auto* owner = static_cast<Component*>(ObjectRegistry::Resolve(entry.owner))) {
    --owner->routineCount;
  }
}

void RoutineScheduler::Compact() {
  std::erase_if(entries, [](const auto& entry) { return entry->stopped && !entry->root; });
}

RoutineEntry* RoutineScheduler::Find(RoutineHandle handle) const {
  for (const auto& entry : entries) {
    if (entry->id == handle.id) {
      return entry.get();
    }
  }
  return nullptr;
}

}  // namespace platform
