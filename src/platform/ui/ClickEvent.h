// The actions a control runs when it is used, in the order they were added. Actions added or
// removed by an action take effect from the next use.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "platform/core/Event.h"

namespace platform {

class ClickEvent {
 public:
  EventToken AddListener(std::function<void()> action) {
    return actions.Subscribe(std::move(action));
  }
  void RemoveListener(EventToken& token) { actions.Unsubscribe(token); }
  void RemoveAllListeners() { actions.Clear(); }
  void Invoke() const { actions.Invoke(); }
  std::size_t listenerCount() const { return actions.HandlerCount(); }

 private:
  Event<> actions;
};

}  // namespace platform
