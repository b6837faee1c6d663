/*
 * Owns the scene's game objects through unique_ptr and hands that ownership on, either to another
 * scene through Adopt or to the caller through ReleaseDestroyed. The raw pointers it returns do
 * not own, and they survive a move between scenes because the object itself stays in place.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <cassert>

#include "platform/core/GameObject.h"

namespace platform {

Scene::Scene(std::string name, int buildIndex) : sceneName(std::move(name)), index(buildIndex) {}

Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* created = objects.back().get();
  if (parent) {
    // Passing false leaves the local values alone, so they now count relative to the parent.
    created->transform().SetParent(parent, false);
  }
  return created;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& object : objects) {
    if (!object->transform().parent() && !object->IsDestroyed()) {
      roots.push_back(object.get());
    }
  }
  return roots;
}

void Scene::Adopt(GameObject& object) {
  if (&object.scene() != this) {
    objects.push_back(object.scene().Release(object));
    object.ownerScene = this;
  }
  // Children are visited even when the object is already here, so those still in another scene
  // follow.
  for (Transform* child : object.transform().Children()) {
    Adopt(child->gameObject());
  }
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  auto it = std::find_if(objects.begin(), objects.end(),
                         [&](const auto& owned) { return owned.get() == &object; });
  assert(it != objects.end() && "Scene::Release: the object is not in this scene");
  // Moving the pointer out first keeps erase from destroying the object.
  std::unique_ptr<GameObject> released = std::move(*it);
  objects.erase(it);
  return released;
}

void Scene::ReleaseDestroyed(std::vector<std::unique_ptr<Object>>& released) {
  std::erase_if(objects, [&](std::unique_ptr<GameObject>& owned) {
    if (!owned->destroyed) {
      return false;
    }
    released.push_back(std::move(owned));
    return true;
  });
}

}  // namespace platform
