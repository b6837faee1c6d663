/*
 * Keeps an object's active state in step with its ancestors and passes each change on to its
 * components through the engine. SetActive and OnParentChanged both lead to
 * RefreshActiveInHierarchy, which settles flags for the subtree and then sends callbacks. These go
 * out only in a live scene; for one still being built, Engine::SwitchTo sends the activation
 * later.
 */
#include "platform/core/GameObject.h"

#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), ownerScene(&scene), ownTransform(*this) {}

GameObject::~GameObject() = default;

// A child joins its parent's scene, which need not be the active one.
GameObject* GameObject::Create(std::string objectName, Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : Engine::Current().activeScene();
  return scene.CreateObject(std::move(objectName), parent);
}

void GameObject::SetActive(bool value) {
  if (activeFlag == value) {
    return;
  }
  activeFlag = value;
  ownTransform.MarkTreeChanged();
  RefreshActiveInHierarchy();
}

// The owner, the list and the lookup are settled before Activate, because Awake may at once ask
// this object for its components.
void GameObject::Attach(std::unique_ptr<Component> component) {
  assert(!destroyed && "AddComponent on a destroyed game object");
  Component& added = *component;
  added.owner = this;
  components.push_back(std::move(component));
  lookup.Forget();
  Engine& engine = Engine::Current();
  engine.Register(added);
  if (activeInTree && ownerScene->isLive()) {
    engine.Activate(added);
  }
}

void GameObject::OnParentChanged() {
  Transform* parent = ownTransform.parent();
  // The scene is changed before the refresh, which asks the owning scene whether callbacks may be
  // sent.
  if (parent && &parent->gameObject().scene() != ownerScene) {
    parent->gameObject().scene().Adopt(*this);
  }
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  // First settle the flags of the whole subtree, then send the callbacks, so that a component
  // reacting to OnEnable already sees its children in their new state.
  std::vector<GameObject*> changed;
  std::vector<GameObject*> pending{this};
  while (!pending.empty()) {
    GameObject* object = pending.back();
    pending.pop_back();
    const Transform* parent = object->ownTransform.parent();
    const bool parentActive = !parent || parent->gameObject().activeInTree;
    const bool now = object->activeFlag && parentActive;
    // An unchanged object ends the walk on its branch, as its children depend only on its state
    // and their own flags.
    if (now == object->activeInTree) {
      continue;
    }
    object->activeInTree = now;
    changed.push_back(object);
    const auto& children = object->ownTransform.Children();
    // Pushed in reverse because the stack pops the last one first: children A, B are visited as A,
    // A's subtree, then B.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      pending.push_back(&(*child)->gameObject());
    }
  }
  if (!ownerScene->isLive()) {
    return;
  }
  // Callbacks may lead to objects being freed, so handles are kept and resolved again each time.
  std::vector<ObjectHandle> handles;
  for (GameObject* object : changed) {
    handles.push_back(object->Handle());
  }
  // Every changed object flipped the same way as this one, so a single direction serves them all.
  const bool activated = activeInTree;
  for (ObjectHandle handle : handles) {
    auto* object = static_cast<GameObject*>(ObjectRegistry::Resolve(handle));
    if (!object || object->destroyed || object->activeInTree != activated) {
      continue;  // a callback already changed it again
    }
    activated ? object->SendActivation() : object->SendDeactivation();
  }
}

// Components added by a callback are activated by Attach, so the starting count is enough. The
// loop also stops once a callback switches the object off.
void GameObject::SendActivation() {
  Engine& engine = Engine::Current();
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count && i < components.size() && activeInTree; ++i) {
    engine.Activate(*components[i]);
  }
}

void GameObject::SendDeactivation() {
  Engine& engine = Engine::Current();
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count && i < components.size(); ++i) {
    engine.Deactivate(*components[i]);
  }
}

// Destruction waits for Engine::ProcessDestroys, so the object stays usable until then; repeated
// requests queue it once.
void GameObject::RequestDestroy() {
  if (!destroyRequested && !destroyed) {
    destroyRequested = true;
    Engine::Current().QueueDestroy(*this);
  }
}

}  // namespace platform
