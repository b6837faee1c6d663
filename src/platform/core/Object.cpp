/*
 * Passes destruction on to each object's own RequestDestroy, and keeps whole object trees across
 * scene loads.
 */
#include "platform/core/Object.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

void Object::Destroy(Object* object) {
  if (object) {
    object->RequestDestroy();
  }
}

void Object::DontDestroyOnLoad(GameObject* gameObject) {
  if (!gameObject) {
    return;
  }
  GameObject& root = gameObject->transform().root().gameObject();
  // Until its scene is live, the root is only noted in that scene's list.
  if (!root.scene().isLive()) {
    root.scene().keptAcrossLoads.push_back(&root);
    return;
  }
  Engine::Current().persistentScene().Adopt(root);
}

}  // namespace platform
