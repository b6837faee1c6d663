// A headless engine with a physics world, stepped one fixed step per frame, and the small scenes
// the physics tests build from boxes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsListener.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform::physicstest {

using EventLog = std::vector<std::string>;

// Names a parameterised case after its `name` field.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& test) const {
    return test.param.name;
  }
};

// Writes every trigger and collision event its object hears as "<object> <event> <other>".
class EventRecorder : public Component, public PhysicsListener {
 public:
  EventRecorder(EventLog& target, std::string label) : log(&target), name(std::move(label)) {}

  void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const Collision& collision) override {
    Note("CollisionEnter", *collision.collider);
    firstCollision = collision;
  }
  void OnCollisionStay(const Collision& collision) override {
    Note("CollisionStay", *collision.collider);
  }
  void OnCollisionExit(const Collision& collision) override {
    Note("CollisionExit", *collision.collider);
    lastCollision = collision;
  }

  Collider* lastOther = nullptr;
  Collision firstCollision;  // of the latest enter
  Collision lastCollision;   // of the latest exit

 private:
  void Note(const char* event, Collider& other) {
    lastOther = &other;
    log->push_back(name + " " + event + " " + other.gameObject().name);
  }

  EventLog* log;  // kept by the test fixture, which outlives the engine
  std::string name;
};

class PhysicsScene : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;  // a frame of exactly one fixed step

  void Steps(int count) {
    for (int i = 0; i < count; ++i) {
      engine.Step(kStep);
    }
  }

  GameObject* Box(const std::string& name, const glm::vec3& position,
                  const glm::vec3& size = glm::vec3(1.0f), Transform* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().SetPosition(position);
    object->AddComponent<BoxCollider>()->size = size;
    return object;
  }
  static BoxCollider* ColliderOf(GameObject* object) { return object->GetComponent<BoxCollider>(); }
  // The ground's top face is at y = 0.
  GameObject* Ground() { return Box("ground", {0.0f, -0.5f, 0.0f}, {50.0f, 1.0f, 50.0f}); }
  static Rigidbody* AddBody(GameObject* object, bool gravity = true) {
    auto* body = object->AddComponent<Rigidbody>();
    body->useGravity = gravity;
    return body;
  }
  EventRecorder* Listen(GameObject* object) {
    return object->AddComponent<EventRecorder>(events, object->name);
  }
  // The events heard by `name` (about `other` only, when given), with repeats in a row folded.
  std::vector<std::string> Heard(const std::string& name, const std::string& other = "") const {
    std::vector<std::string> folded;
    for (const std::string& event : events) {
      const bool mine =
          event.starts_with(name + " ") && (other.empty() || event.ends_with(" " + other));
      if (mine && (folded.empty() || folded.back() != event)) {
        folded.push_back(event);
      }
    }
    return folded;
  }

  EventLog events;  // before the engine: its shutdown still sends exits
  Engine engine;
  PhysicsWorld& physics = engine.EmplaceModule<PhysicsWorld>();
};

}  // namespace platform::physicstest
