/*
 * Collects the collider pairs that touch in a step, compares them with the previous step's and
 * tells the listeners on both sides what began, went on or ended. Add fills `seen` during the
 * step; Dispatch, called after the last Add, turns the difference from `touching` into events and
 * makes `seen` the new `touching`. Forget ends a collider's pairs between steps or from inside a
 * listener, in which case the exits wait in `laterExits` until the running delivery is over. Each
 * of the two pair lists has an index from key to position that must change along with it.
 */
#include "platform/physics/ContactTracker.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsListener.h"

namespace platform {

namespace {

// Listeners of an object that is gone or inactive hear nothing; one that a listener deactivates
// hears no more.
template <class Notify>
void NotifyListeners(GameObject& object, const Notify& notify) {
  if (object.IsDestroyed() || !object.activeInHierarchy()) {
    return;
  }
  for (PhysicsListener* listener : object.GetComponents<PhysicsListener>()) {
    if (!object.activeInHierarchy()) {
      return;
    }
    notify(*listener);
  }
}

}  // namespace

std::uint64_t ContactTracker::KeyOf(const Collider& a, const Collider& b) {
  // The order matters: indices 3 and 7 give 0x0000000300000007, while 7 and 3 would give another
  // key, so the caller sorts the two first.
  return (static_cast<std::uint64_t>(a.Handle().index) << 32) | b.Handle().index;
}

void ContactTracker::Add(const Side& a, const Side& b, bool trigger, const ContactPoint* point) {
  // One order per pair, so that both sightings of it land on one entry.
  const bool swap = b.collider->Handle().index < a.collider->Handle().index;
  const Side& first = swap ? b : a;
  const Side& second = swap ? a : b;
  const std::uint64_t key = KeyOf(*first.collider, *second.collider);
  // An existing entry is left alone, so a repeated sighting keeps the bodies, velocities and
  // trigger flag of the first and adds only its point.
  const auto [entry, added] = seenIndex.try_emplace(key, seen.size());
  if (added) {
    seen.push_back(Pair{key,
                        first.collider,
                        second.collider,
                        first.body,
                        second.body,
                        trigger,
                        first.velocity,
                        second.velocity,
                        {}});
  }
  if (point) {
    ContactPoint fromFirst = *point;
    if (swap) {
      // The point came from a's side but the pair is stored from first's, so after a swap the
      // normal must be turned round.
      fromFirst.normal = -fromFirst.normal;
    }
    seen[entry->second].contacts.push_back(fromFirst);
  }
}

void ContactTracker::Dispatch() {
  // A pair that turned from solid to trigger (or back) ends as the one and begins as the other.
  const auto continues = [](const Pair& pair,
                            const std::unordered_map<std::uint64_t, std::size_t>& index,
                            const std::vector<Pair>& pairs) {
    const auto found = index.find(pair.key);
    return found != index.end() && pairs[found->second].trigger == pair.trigger;
  };
  std::vector<Event> events;
  // Exits are queued ahead of enters and stays, so a pair that changed kind ends before it begins
  // again.
  for (const Pair& before : touching) {
    if (!continues(before, seenIndex, seen)) {
      events.push_back({Phase::Exit, before});
    }
  }
  for (const Pair& now : seen) {
    events.push_back({continues(now, touchingIndex, touching) ? Phase::Stay : Phase::Enter, now});
  }
  // The new state is in place before any listener runs, so a Forget called by one works on this
  // step's pairs; the events hold copies and are not disturbed by it.
  touching = std::move(seen);
  seen.clear();
  seenIndex.clear();
  Reindex();
  for (const Event& event : events) {
    // A listener may have taken a collider out of the world meanwhile; it had its exit then.
    if (event.phase == Phase::Exit || IsTouching(event.pair.key)) {
      Deliver(event);
    }
  }
}

void ContactTracker::Forget(const Collider& collider) {
  std::vector<Event> ended;
  std::vector<Pair> kept;
  for (Pair& pair : touching) {
    if (pair.a == &collider || pair.b == &collider) {
      ended.push_back({Phase::Exit, std::move(pair)});
    } else {
      kept.push_back(std::move(pair));
    }
  }
  if (ended.empty()) {
    return;
  }
  touching = std::move(kept);
  // Positions shifted as the pairs left. Dispatch asks this index before each enter or stay, so
  // those still queued for the ended pairs are dropped.
  Reindex();
  if (delivering > 0) {
    laterExits.insert(laterExits.end(), ended.begin(), ended.end());
    return;
  }
  for (const Event& event : ended) {
    Deliver(event);
  }
}

// `delivering` is left as it is, since a Deliver call still on the stack would count it down.
void ContactTracker::Clear() {
  laterExits.clear();
  seen.clear();
  seenIndex.clear();
  touching.clear();
  touchingIndex.clear();
}

void ContactTracker::Reindex() {
  touchingIndex.clear();
  for (std::size_t i = 0; i < touching.size(); ++i) {
    touchingIndex.emplace(touching[i].key, i);
  }
}

void ContactTracker::Deliver(const Event& event) {
  // Every listener hears an event before any exit it caused, so nobody hears exit before enter.
  ++delivering;
  DeliverToSide(event.phase, event.pair, true);
  DeliverToSide(event.phase, event.pair, false);
  --delivering;
  // Only at depth 0 are waiting exits sent. Sending one raises the depth again, so exits its
  // listeners cause join the end of the queue and follow once it is done.
  while (delivering == 0 && !laterExits.empty()) {
    // Moved out and erased before delivery, because listeners may append to the queue and so
    // relocate its elements.
    const Event exit = std::move(laterExits.front());
    laterExits.erase(laterExits.begin());
    Deliver(exit);
  }
}

void ContactTracker::DeliverToSide(Phase phase, const Pair& pair, bool sideA) const {
  Collider* self = (sideA ? pair.a : pair.b).Get();
  Collider* other = (sideA ? pair.b : pair.a).Get();
  // Both are needed: self leads to the recipients, other is what they are told about.
  if (!self || !other) {
    return;
  }
  // The collider's object hears it, and so does its body's object when that is another one.
  GameObject* recipients[2] = {&self->gameObject(), nullptr};
  if (Rigidbody* body = (sideA ? pair.bodyA : pair.bodyB).Get();
      body && &body->gameObject() != recipients[0]) {
    recipients[1] = &body->gameObject();
  }
  const auto notifyAll = [&](const auto& notify) {
    for (GameObject* recipient : recipients) {
      if (recipient) {
        NotifyListeners(*recipient, notify);
      }
    }
  };
  if (pair.trigger) {
    notifyAll([&](PhysicsListener& listener) {
      switch (phase) {
        case Phase::Enter:
          listener.OnTriggerEnter(*other);
          break;
        case Phase::Stay:
          listener.OnTriggerStay(*other);
          break;
        case Phase::Exit:
          listener.OnTriggerExit(*other);
          break;
      }
    });
    return;
  }
  // Built once per side and shared by its recipients, with normals and velocity already turned to
  // that side.
  const Collision collision = CollisionFor(pair, sideA, *self, *other, phase != Phase::Exit);
  notifyAll([&](PhysicsListener& listener) {
    switch (phase) {
      case Phase::Enter:
        listener.OnCollisionEnter(collision);
        break;
      case Phase::Stay:
        listener.OnCollisionStay(collision);
        break;
      case Phase::Exit:
        listener.OnCollisionExit(collision);
        break;
    }
  });
}

Collision ContactTracker::CollisionFor(const Pair& pair, bool sideA, Collider& self,
                                       Collider& other, bool withContacts) {
  Collision collision;
  collision.collider = &other;
  collision.rigidbody = (sideA ? pair.bodyB : pair.bodyA).Get();
  // With a moving at 5 along an axis and b at rest, a's listeners get -5 and b's get 5.
  collision.relativeVelocity =
      sideA ? pair.velocityB - pair.velocityA : pair.velocityA - pair.velocityB;
  if (withContacts) {
    for (ContactPoint contact : pair.contacts) {
      contact.normal = sideA ? contact.normal : -contact.normal;
      contact.thisCollider = &self;
      contact.otherCollider = &other;
      collision.contacts.push_back(contact);
    }
  }
  return collision;
}

}  // namespace platform
