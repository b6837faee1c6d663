// Base of everything that lives in a scene (game objects, transforms, components): it owns the
// generational handle through which weak references find it.
#pragma once

#include "platform/core/ObjectRegistry.h"

namespace platform {

class GameObject;

class Object {
 public:
  Object() : objectHandle(ObjectRegistry::Register(this)) {}
  virtual ~Object() { ObjectRegistry::Unregister(objectHandle); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectHandle Handle() const { return objectHandle; }

  // Destruction takes effect at the end of the frame; until then the object stays usable.
  static void Destroy(Object* object);
  // Keeps the root of `gameObject` (and all below it) alive across scene loads.
  static void DontDestroyOnLoad(GameObject* gameObject);

 protected:
  virtual void RequestDestroy() = 0;

 private:
  ObjectHandle objectHandle;
};

}  // namespace platform
