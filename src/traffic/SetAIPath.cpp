/*
 * Counts the Player colliders inside the zone and acts only when the count leaves zero or returns
 * to it. The first entry puts the movers of the parallel lists at their start poses and activates
 * them, passing over those too close to the bus. The last exit deactivates them.
 */
#include "traffic/SetAIPath.h"

#include <cassert>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace busline {

void SetAIPath::OnTriggerEnter(platform::Collider& other) {
  if (other.gameObject().CompareTag("Player") && ++playerColliders == 1) {
    SendOut(other);
  }
}

void SetAIPath::OnTriggerExit(platform::Collider& other) {
  // The test above zero keeps an exit that follows OnDisable's reset from making the count
  // negative.
  if (other.gameObject().CompareTag("Player") && playerColliders > 0 && --playerColliders == 0) {
    CallBack();
  }
}

void SetAIPath::OnDisable() {
  playerColliders = 0;
}

void SetAIPath::SendOut(const platform::Collider& bus) {
  const platform::Bounds busBox = bus.bounds();
  assert(aIPlayers.size() == waypoints.size() && aIPlayersTransform.size() == waypoints.size() &&
         spawnPoints.size() == waypoints.size() && movements.size() == waypoints.size() &&
         "SetAIPath: give every path its mover, the mover's transform, a spawn point and a "
         "movement to reset");
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    if (!aIPlayers[i] || !aIPlayersTransform[i] || !spawnPoints[i] || !movements[i]) {
      continue;
    }
    const glm::vec3 spawn = spawnPoints[i]->position();
    // Gap to the box on each axis, zero within it; height is ignored below. A spawn 7 from the
    // centre on x, with extent 1.5 and z inside, is 5.5 away and is skipped.
    const glm::vec3 outside =
        glm::max(glm::abs(spawn - busBox.center) - busBox.extents, glm::vec3(0.0f));
    if (glm::length(glm::vec2(outside.x, outside.z)) < kClearOfTheBus) {
      continue;
    }
    // Path, pose and first point are set before activation, so the mover does not start with the
    // last visit's values.
    aIPlayers[i]->wayPoint = waypoints[i];
    aIPlayersTransform[i]->SetPositionAndRotation(spawnPoints[i]->position(),
                                                  spawnPoints[i]->rotation());
    movements[i]->currentPoint = 0;
    aIPlayers[i]->gameObject().SetActive(true);
  }
}

void SetAIPath::CallBack() {
  for (const platform::Ref<Movement>& mover : aIPlayers) {
    if (mover) {
      mover->gameObject().SetActive(false);
    }
  }
}

}  // namespace busline
