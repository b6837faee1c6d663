// Keeps the physics of a zone's cars and walkers to those near the bus. One far from it can be
// neither run into nor held up by it, and its colliders and look-out would only cost the physics
// world a box update at every step: within `kRange` of the bus a mover's colliders and look-outs
// are on, beyond it off, looked at a few times a second.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "traffic/Dead.h"
#include "traffic/Movement.h"
#include "traffic/SetAIPath.h"
#include "traffic/StopAI.h"

namespace busline {

class NearTheBus : public platform::Component {
 public:
  // Well beyond what the bus covers between two looks, and beyond its look-ahead for traffic.
  static constexpr float kRange = 60.0f;
  static constexpr int kStepsBetweenLooks = 10;

  // On the same object; taken before the first step when not set.
  platform::Ref<SetAIPath> zone;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  // What of one mover takes part in the physics.
  struct Parts {
    platform::Ref<Movement> mover;
    platform::Ref<Dead> fall;  // a fallen walker's collider stays as its fall left it
    std::vector<platform::Ref<platform::Collider>> colliders;
    std::vector<platform::Ref<StopAI>> lookOuts;
  };

  void Gather();
  static void Switch(const Parts& parts, bool on);

  std::vector<Parts> movers;
  int countdown = 0;
};

}  // namespace busline
