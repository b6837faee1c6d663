#include "traffic/StopAI.h"

#include <algorithm>
#include <cassert>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace busline {

void StopAI::Start() {
  RotateTyre = true;
  if (!movement) {
    platform::Transform* holder = transform().parent();
    movement = holder ? holder->gameObject().GetComponent<Movement>() : nullptr;
  }
  assert(movement && "StopAI: put the volume under its mover, or set its movement");
}

// A walker on a crossing stops the cars as the bus does: nobody drives through a person.
bool StopAI::Blocks(const platform::Collider& other) const {
  const platform::GameObject& object = other.gameObject();
  // A car's body is a trigger too; the bus's door and seat volumes and other look-outs are not
  // obstacles.
  if (object.CompareTag("TrafficCar")) {
    return true;
  }
  if (other.isTrigger) {
    return false;
  }
  return object.CompareTag("Player") || object.CompareTag("AIPeople");
}

bool StopAI::IsOwn(platform::Collider& other) const {
  return movement && other.transform().IsChildOf(movement->transform());
}

void StopAI::OnTriggerEnter(platform::Collider& other) {
  if (!Blocks(other) || IsOwn(other)) {
    return;
  }
  obstacles.emplace_back(&other);
  Hold();
}

void StopAI::OnTriggerExit(platform::Collider& other) {
  const auto found = std::find_if(obstacles.begin(), obstacles.end(),
                                  [&](const auto& obstacle) { return obstacle == &other; });
  if (found == obstacles.end()) {
    return;
  }
  obstacles.erase(found);
  if (obstacles.empty()) {
    Release();
  }
}

void StopAI::FixedUpdate() {
  if (obstacles.empty()) {
    return;
  }
  std::erase_if(obstacles, [](const platform::Ref<platform::Collider>& obstacle) {
    return !obstacle || !obstacle->isActiveAndEnabled();
  });
  if (obstacles.empty()) {
    Release();
  }
}

void StopAI::OnDisable() {
  // A mover called back by its zone starts its next outing free.
  if (!obstacles.empty()) {
    obstacles.clear();
    Release();
  }
}

void StopAI::Hold() {
  if (movement) {
    movement->SetEnabled(false);
  }
  RotateTyre = false;
}

void StopAI::Release() {
  if (movement) {
    movement->SetEnabled(true);
  }
  RotateTyre = true;
}

}  // namespace busline
