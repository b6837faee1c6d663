// A scene object: a transform, an active flag, a tag, a layer and its components.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentLookup.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;

class GameObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  // Game objects are made by Scene::CreateObject or GameObject::Create.
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  // A new object in the active scene.
  static GameObject* Create(std::string name, Transform* parent = nullptr);

  Transform& transform() { return ownTransform; }
  const Transform& transform() const { return ownTransform; }
  Scene& scene() const { return *ownerScene; }

  bool activeSelf() const { return activeFlag; }
  bool activeInHierarchy() const { return activeInTree; }
  void SetActive(bool value);
  bool CompareTag(std::string_view other) const { return tag == other; }

  // Adds a component; on an active object of a running scene its Awake and OnEnable run at once,
  // so set designer values on an inactive object (or in a scene builder) before activating it.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const ComponentLookup::Match& match : lookup.Of<T>(components)) {
      if (!match.component->destroyed) {
        return static_cast<T*>(match.asType);
      }
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const ComponentLookup::Match& match : lookup.Of<T>(components)) {
      if (!match.component->destroyed) {
        found.push_back(static_cast<T*>(match.asType));
      }
    }
    return found;
  }

  // Depth first, this object included; inactive objects only with `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInTree) {
      return nullptr;
    }
    if (T* own = GetComponent<T>()) {
      return own;
    }
    for (Transform* child : ownTransform.Children()) {
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
        return found;
      }
    }
    return nullptr;
  }

  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &ownTransform; t; t = t->parent()) {
      if (T* found = t->gameObject().GetComponent<T>()) {
        return found;
      }
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
  bool IsDestroyed() const { return destroyed; }

 protected:
  void RequestDestroy() override;

 private:
  friend class Transform;
  friend class Scene;
  friend class Engine;
  friend class Component;

  void Attach(std::unique_ptr<Component> component);
  void OnParentChanged();
  // Recomputes activeInHierarchy below here and sends OnEnable/OnDisable where it changed.
  void RefreshActiveInHierarchy();
  void SendActivation();
  void SendDeactivation();

  Scene* ownerScene;
  Transform ownTransform;
  std::vector<std::unique_ptr<Component>> components;
  mutable ComponentLookup lookup;  // forgotten whenever `components` changes
  bool activeFlag = true;
  bool activeInTree = true;
  bool destroyed = false;
  bool destroyRequested = false;
};

}  // namespace platform
