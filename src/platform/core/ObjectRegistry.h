// Generational handles for every engine object, so that a stored reference can tell that its
// target is gone instead of dangling.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class Object;

struct ObjectHandle {
  std::uint32_t index = 0;  // 0 is the empty handle
  std::uint32_t generation = 0;
  bool operator==(const ObjectHandle&) const = default;
};

class ObjectRegistry {
 public:
  static ObjectHandle Register(Object* object);
  static void Unregister(ObjectHandle handle);
  static Object* Resolve(ObjectHandle handle) {
    if (handle.index == 0 || handle.index >= slots.size()) {
      return nullptr;
    }
    const Slot& slot = slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
  }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  static std::vector<Slot> slots;  // slot 0 stays empty
  static std::vector<std::uint32_t> freeSlots;
};

}  // namespace platform
