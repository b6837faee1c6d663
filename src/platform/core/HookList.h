// The components one per-frame hook (Update, LateUpdate or FixedUpdate) is called on: only those
// enabled on active objects, in creation order. A component whose class leaves the hook as the
// empty default drops out after its first call, so a town of parked objects and renderers costs
// a pass nothing.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class Component;

enum class ComponentHook : std::uint8_t { FixedUpdate = 1, Update = 2, LateUpdate = 4 };

class HookList {
 public:
  explicit HookList(ComponentHook calledHook) : hook(calledHook) {}

  // The component started running (OnEnable sent); it is called from the next pass on.
  void Join(Component& component);
  // A component stopped running; its entry goes at the next pass.
  void Leave();
  // Calls the hook on every listed component that has started and still runs. Components that
  // join during the pass wait for the next one.
  void Run();
  // Forgets destroyed components before they are freed; safe in the middle of a pass.
  void DropDestroyed();

 private:
  static bool CreatedBefore(const Component* a, const Component* b);
  bool Wanted(const Component& component) const;
  void Tidy();
  void MergeJoining();

  ComponentHook hook;
  std::vector<Component*> entries;  // creation order; null where a component was dropped
  std::vector<Component*> joining;
  bool untidy = false;
  bool running = false;
};

}  // namespace platform
