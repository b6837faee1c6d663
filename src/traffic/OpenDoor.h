// A door of the town that swings open when the bus pulls up in front of it, and stays open.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/PhysicsListener.h"

namespace busline {

class OpenDoor : public platform::Component, public platform::PhysicsListener {
 public:
  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace busline
