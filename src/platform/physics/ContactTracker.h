// Which collider pairs touch from one fixed step to the next, and the enter, stay and exit events
// that follow from it, delivered to the listeners of both objects.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactPoint.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

class Collision;
class GameObject;

class ContactTracker {
 public:
  struct Side {
    Collider* collider;
    Rigidbody* body;  // null: static
    glm::vec3 velocity;
  };

  // Records that `a` and `b` touch in this step; `point` (from a's side) may be null, and
  // further calls for the same pair add their points.
  void Add(const Side& a, const Side& b, bool trigger, const ContactPoint* point);
  // Ends the step: compares it with the previous one and delivers exits, enters and stays.
  void Dispatch();
  // `collider` leaves the world: each pair it is in ends. The exits go out at once, while it still
  // exists, or, when a listener took it away, right after the event being delivered.
  void Forget(const Collider& collider);
  // Drops all state without events (the world goes away).
  void Clear();

 private:
  enum class Phase { Enter, Stay, Exit };

  struct Pair {
    std::uint64_t key = 0;
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    bool trigger = false;
    glm::vec3 velocityA{0.0f}, velocityB{0.0f};
    std::vector<ContactPoint> contacts;  // from a's side
  };
  struct Event {
    Phase phase;
    Pair pair;
  };

  static std::uint64_t KeyOf(const Collider& a, const Collider& b);
  bool IsTouching(std::uint64_t key) const { return touchingIndex.contains(key); }
  void Reindex();
  void Deliver(const Event& event);
  void DeliverToSide(Phase phase, const Pair& pair, bool sideA) const;
  static Collision CollisionFor(const Pair& pair, bool sideA, Collider& self, Collider& other,
                                bool withContacts);

  std::vector<Pair> seen;  // in this step
  std::unordered_map<std::uint64_t, std::size_t> seenIndex;
  std::vector<Pair> touching;  // as of the last dispatch, minus colliders that left since
  std::unordered_map<std::uint64_t, std::size_t> touchingIndex;
  int delivering = 0;             // depth of Deliver calls under way
  std::vector<Event> laterExits;  // ended by a listener while an event was being delivered
};

}  // namespace platform
