/*
 * Switches the colliders and look-outs of a zone's movers by their distance from the bus. Start
 * collects these parts once through Gather, and FixedUpdate then measures each mover and passes
 * the answer to Switch. While there is no bus, everything stays as it was.
 */
#include "traffic/NearTheBus.h"

#include <cassert>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "rides/Player.h"

namespace busline {

namespace {

glm::vec2 Flat(glm::vec3 v) {
  return {v.x, v.z};
}

}  // namespace

void NearTheBus::Start() {
  if (!zone) {
    zone = gameObject().GetComponent<SetAIPath>();
  }
  assert(zone && "NearTheBus: put it on a traffic zone, or set its zone");
  Gather();
}

// Runs once, so movers that join the zone later are not covered. Parts are taken from the mover
// and its children.
void NearTheBus::Gather() {
  for (const platform::Ref<Movement>& mover : zone->aIPlayers) {
    if (!mover) {
      continue;
    }
    Parts parts{mover, mover->gameObject().GetComponent<Dead>(), {}, {}};
    const auto take = [&](const platform::GameObject& object) {
      for (platform::Collider* collider : object.GetComponents<platform::Collider>()) {
        parts.colliders.emplace_back(collider);
      }
      for (StopAI* lookOut : object.GetComponents<StopAI>()) {
        parts.lookOuts.emplace_back(lookOut);
      }
    };
    take(mover->gameObject());
    for (const platform::Transform* child : mover->transform().Children()) {
      take(child->gameObject());
    }
    movers.push_back(std::move(parts));
  }
}

void NearTheBus::FixedUpdate() {
  // The count starts at 0, so the first step looks at once and then every tenth does.
  if (--countdown > 0) {
    return;
  }
  countdown = kStepsBetweenLooks;
  const Player* bus = Player::Instance.Get();
  if (!bus) {
    return;
  }
  const glm::vec2 at = Flat(bus->transform().position());
  for (const Parts& parts : movers) {
    // A fallen walker is skipped because switching its collider on would undo what KnockDown did.
    if (!parts.mover || !parts.mover->gameObject().activeSelf() ||
        (parts.fall && parts.fall->enabled())) {
      continue;
    }
    // Squared lengths are compared, 3600 for 60 m, which saves a square root per mover.
    const glm::vec2 offset = Flat(parts.mover->transform().position()) - at;
    Switch(parts, glm::dot(offset, offset) < kRange * kRange);
  }
}

void NearTheBus::Switch(const Parts& parts, bool on) {
  for (const platform::Ref<platform::Collider>& collider : parts.colliders) {
    if (collider && collider->enabled() != on) {
      collider->SetEnabled(on);
    }
  }
  // A look-out switched off lets its car go.
  for (const platform::Ref<StopAI>& lookOut : parts.lookOuts) {
    if (lookOut && lookOut->enabled() != on) {
      lookOut->SetEnabled(on);
    }
  }
}

}  // namespace busline
