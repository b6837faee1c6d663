// Implemented by components that want the trigger and collision events of their object; a
// component inherits both platform::Component and this interface.
#pragma once

namespace platform {

class Collider;
class Collision;

class PhysicsListener {
 public:
  virtual ~PhysicsListener() = default;

  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

}  // namespace platform
