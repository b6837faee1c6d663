// A list of handlers raised together, in the order they subscribed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

struct EventToken {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken Subscribe(Handler handler) {
    handlers.push_back({++lastId, std::make_shared<Handler>(std::move(handler))});
    return EventToken{lastId};
  }

  // Removing a handler that is not subscribed changes nothing.
  void Unsubscribe(EventToken& token) {
    std::erase_if(handlers, [&](const Entry& entry) { return entry.id == token.id; });
    token = {};
  }

  // Handlers added or removed by a handler take effect from the next raise.
  void Invoke(Args... args) const {
    if (handlers.empty()) {
      return;
    }
    const std::vector<Entry> snapshot = handlers;
    for (const Entry& entry : snapshot) {
      (*entry.handler)(args...);
    }
  }

  std::size_t HandlerCount() const { return handlers.size(); }
  void Clear() { handlers.clear(); }

 private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<Handler> handler;
  };
  std::vector<Entry> handlers;
  std::uint64_t lastId = 0;
};

}  // namespace platform
