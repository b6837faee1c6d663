// The volume in front of a traffic car: the car waits while the bus, another car or a walker
// stands in it, and goes on once the last of them has left. Walkers never wait for cars (see
// BusLookOut), so a car and a walker cannot wait on each other for ever.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsListener.h"
#include "traffic/Movement.h"

namespace busline {

class StopAI : public platform::Component, public platform::PhysicsListener {
 public:
  // True while traffic wheels may spin: one flag for all cars, so while any car waits none
  // spins, and the last car to stop or go decides.
  static inline bool RotateTyre = true;

  // The mover this volume holds back; designer-set, or the Movement of the volume's parent.
  platform::Ref<Movement> movement;

  bool Waiting() const { return !obstacles.empty(); }

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 protected:
  void Start() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  bool Blocks(const platform::Collider& other) const;
  bool IsOwn(platform::Collider& other) const;
  void Hold();
  void Release();

  // What stands in the volume. A collider switched off inside it hears no exit, so the list is
  // pruned of them as well.
  std::vector<platform::Ref<platform::Collider>> obstacles;
};

}  // namespace busline
