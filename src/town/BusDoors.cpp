/*
 * Each frame, LateUpdate asks the Player found in Start whether a cut-scene camera is on, and
 * moves one openness shared by all the leaves.
 */
#include "town/BusDoors.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "rides/Player.h"

namespace busline {

void BusDoors::Start() {
  player = gameObject().GetComponent<Player>();
}

bool BusDoors::PassengersOnTheMove() const {
  const Player* bus = player.Get();
  const auto on = [](const platform::Ref<platform::GameObject>& camera) {
    return camera && camera->activeSelf();
  };
  return bus && (on(bus->cutSceneCamEnter) || on(bus->cutSceneCamExit));
}

void BusDoors::LateUpdate() {
  const float step = platform::Time::deltaTime() / kSwingSeconds;
  // Stepping from the current value lets a swing reverse midway without a jump; 0.3 s from shut
  // gives 0.5.
  open = std::clamp(open + (PassengersOnTheMove() ? step : -step), 0.0f, 1.0f);
  // Smoothstep, slow at both ends: 0.25 open eases to about 0.16.
  const float eased = open * open * (3.0f - 2.0f * open);
  for (const Leaf& leaf : leaves) {
    leaf.hinge->SetLocalRotation(
        glm::angleAxis(glm::radians(kOpenDegrees * eased * leaf.way), glm::vec3(0.0f, 1.0f, 0.0f)));
  }
}

}  // namespace busline
