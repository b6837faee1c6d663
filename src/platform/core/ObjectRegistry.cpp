/*
 * Pairs each registered object with a slot and a handle made of the slot's index and generation.
 * Unregistering raises the generation, so old handles stop resolving even after the slot is
 * reused.
 */
#include "platform/core/ObjectRegistry.h"

#include <cassert>

namespace platform {

std::vector<ObjectRegistry::Slot> ObjectRegistry::slots(1);
std::vector<std::uint32_t> ObjectRegistry::freeSlots;

ObjectHandle ObjectRegistry::Register(Object* object) {
  std::uint32_t index;
  if (freeSlots.empty()) {
    index = static_cast<std::uint32_t>(slots.size());
    slots.push_back(Slot{});
  } else {
    index = freeSlots.back();
    freeSlots.pop_back();
  }
  slots[index].object = object;
  return ObjectHandle{index, slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectHandle handle) {
  assert(Resolve(handle) != nullptr && "ObjectRegistry: unregistering a handle twice");
  Slot& slot = slots[handle.index];
  slot.object = nullptr;
  // After this, a handle {5, 1} resolves to null and slot 5 is next handed out as {5, 2}.
  ++slot.generation;
  freeSlots.push_back(handle.index);
}

}  // namespace platform
