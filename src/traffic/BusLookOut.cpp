#include "traffic/BusLookOut.h"

#include <array>
#include <cassert>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "rides/Player.h"

namespace busline {

namespace {

// A rectangle on the ground: its middle, its two axes (unit) and its half sizes along them.
struct GroundBox {
  glm::vec2 centre{0.0f};
  std::array<glm::vec2, 2> axes{};
  glm::vec2 half{0.0f};
};

glm::vec2 Flat(glm::vec3 v) {
  return {v.x, v.z};
}

GroundBox Around(const platform::Transform& frame, glm::vec3 localCentre, glm::vec3 size) {
  return {Flat(frame.TransformPoint(localCentre)),
          {glm::normalize(Flat(frame.right())), glm::normalize(Flat(frame.forward()))},
          {size.x / 2.0f, size.z / 2.0f}};
}

// Separating axes: two rectangles meet unless one of their four axes holds them apart.
bool Overlap(const GroundBox& a, const GroundBox& b) {
  const glm::vec2 between = b.centre - a.centre;
  for (const GroundBox* box : {&a, &b}) {
    for (const glm::vec2& axis : box->axes) {
      const auto reach = [&](const GroundBox& of) {
        return of.half.x * std::abs(glm::dot(of.axes[0], axis)) +
               of.half.y * std::abs(glm::dot(of.axes[1], axis));
      };
      if (std::abs(glm::dot(between, axis)) > reach(a) + reach(b)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

void BusLookOut::Start() {
  if (!movement) {
    movement = gameObject().GetComponent<Movement>();
  }
  assert(movement && "BusLookOut: put it on a walker with a Movement, or set its movement");
}

void BusLookOut::FixedUpdate() {
  const bool ahead = BusAhead();
  if (ahead != holding) {
    Hold(ahead);
  }
}

void BusLookOut::OnDisable() {
  // A walker called back, or knocked down, starts its next outing free.
  if (holding) {
    Hold(false);
  }
}

bool BusLookOut::BusAhead() const {
  const Player* bus = Player::Instance.Get();
  if (!bus || !bus->gameObject().activeInHierarchy()) {
    return false;
  }
  const auto* hull = bus->gameObject().GetComponent<platform::BoxCollider>();
  if (!hull) {
    return false;
  }
  const platform::Transform& walker = transform();
  // Far away, the bus cannot be in the way: most steps end here.
  constexpr float kNear = 20.0f;
  const glm::vec2 offset = Flat(bus->transform().position() - walker.position());
  if (glm::dot(offset, offset) > kNear * kNear) {
    return false;
  }
  // The room starts at the walker's front, a body's radius out.
  constexpr float kFront = 0.3f;
  return Overlap(Around(walker, {0.0f, 0.0f, kFront + room.z / 2.0f}, room),
                 Around(bus->transform(), hull->center, hull->size));
}

void BusLookOut::Hold(bool hold) {
  holding = hold;
  if (movement) {
    movement->SetEnabled(!hold);
  }
}

}  // namespace busline
