// The components of one object found by type, remembered until the object's list of components
// changes: the frame asks the same objects for the same kinds of component again and again (the
// listeners of a contact, the body above a collider, the button of a panel), and a dynamic_cast
// across the component classes costs a walk of their bases for every component it passes over.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class ComponentLookup {
 public:
  // A component of the list and the same object as a `T`.
  struct Match {
    Component* component;
    void* asType;
  };

  // The `T`s of `components`, in their order, destroyed ones included (the caller passes over
  // them). Valid until the next call or Forget().
  template <class T>
  const std::vector<Match>& Of(const std::vector<std::unique_ptr<Component>>& components) {
    for (const Found& found : kinds) {
      if (found.kind == &KindKey<T>::key) {
        return found.matches;
      }
    }
    Found& added = kinds.emplace_back(Found{&KindKey<T>::key, {}});
    for (const auto& component : components) {
      if (T* match = dynamic_cast<T*>(component.get())) {
        added.matches.push_back(Match{component.get(), match});
      }
    }
    return added.matches;
  }

  // The list of components changed.
  void Forget() { kinds.clear(); }

 private:
  // One address per type, compared without the type names a type_info comparison may read.
  template <class T>
  struct KindKey {
    static inline const char key = 0;
  };

  struct Found {
    const char* kind;
    std::vector<Match> matches;
  };

  std::vector<Found> kinds;
};

}  // namespace platform
