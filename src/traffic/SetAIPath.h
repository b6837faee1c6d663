// A zone of the town whose cars and walkers are out only while the bus is inside it: entering
// puts each of them on its path at its start pose, leaving hides them all.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsListener.h"
#include "traffic/Movement.h"
#include "traffic/Waypoint.h"

namespace busline {

class SetAIPath : public platform::Component, public platform::PhysicsListener {
 public:
  // A mover whose start pose lies this close to the bus stays hidden for that visit: appearing
  // inside the bus or under its nose, it would wait for it for ever, and hold it.
  static constexpr float kClearOfTheBus = 8.0f;

  // Designer-set, parallel: entry i of each list belongs together.
  std::vector<platform::Ref<Waypoint>> waypoints;
  std::vector<platform::Ref<Movement>> aIPlayers;
  std::vector<platform::Ref<platform::Transform>> aIPlayersTransform;
  std::vector<platform::Ref<platform::Transform>> spawnPoints;
  std::vector<platform::Ref<Movement>> movements;

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 protected:
  void OnDisable() override;

 private:
  // `bus`: the collider of the bus that came in; nothing is sent out on top of it.
  void SendOut(const platform::Collider& bus);
  void CallBack();

  // The bus has more than one collider: the zone counts them, and acts on the first in and the
  // last out.
  int playerColliders = 0;
};

}  // namespace busline
