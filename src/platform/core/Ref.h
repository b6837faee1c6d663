// A weak reference to an engine object: reads as empty once the target has been destroyed.
#pragma once

#include <cassert>

#include "platform/core/Object.h"

namespace platform {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : handle(target ? target->Handle() : ObjectHandle{}) {}  // NOLINT: implicit

  T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(handle)); }
  T* operator->() const {
    T* target = Get();
    assert(target && "Ref: dereferencing a reference whose target is gone; test it first");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { handle = {}; }

 private:
  ObjectHandle handle;
};

}  // namespace platform
