// Base of a component that exists once for the whole run: the first one created wins and is kept
// across scene loads, later ones remove their objects, and `Instance()` finds or creates it.
#pragma once

#include <string>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace busline {

template <class T>
class PersistentSingleton : public platform::Component {
 public:
  static inline platform::Ref<T> _instance;

  static T& Instance() {
    if (T* live = _instance.Get()) {
      return *live;
    }
    _instance = platform::Engine::Current().FindObjectOfType<T>();
    if (!_instance) {
      // Its creation step runs inside AddComponent and registers it.
      platform::GameObject::Create(typeid(T).name())->template AddComponent<T>();
    }
    return *_instance;
  }

 protected:
  // The creation step; derived classes call it first from their own Awake.
  void Awake() override {
    if (!_instance) {
      _instance = static_cast<T*>(this);
      platform::Object::DontDestroyOnLoad(&gameObject());
    } else if (_instance.Get() != this) {
      platform::Object::Destroy(&gameObject());  // the earlier instance wins
    }
  }
};

}  // namespace busline
