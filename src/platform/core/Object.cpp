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
  if (gameObject) {
    Engine::Current().persistentScene().Adopt(gameObject->transform().root().gameObject());
  }
}

}  // namespace platform
