// A walker's eye on the bus: the walker stands while the bus is in the few steps ahead of him and
// walks on once it has gone. A plain test of the bus's box against that room, made every physics
// step, costs the town's crowd far less than a trigger volume each carried through the physics
// world.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "traffic/Movement.h"

namespace busline {

class BusLookOut : public platform::Component {
 public:
  // The room kept clear ahead of the walker's feet: across, up and ahead, in metres.
  glm::vec3 room{1.0f, 1.2f, 1.5f};
  // The walker's mover, on the same object; taken before the first step when not set.
  platform::Ref<Movement> movement;

  bool Waiting() const { return holding; }

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  bool BusAhead() const;
  void Hold(bool hold);

  bool holding = false;
};

}  // namespace busline
