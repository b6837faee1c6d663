// Actions handed to the main thread from any thread, run by the engine once a frame. A worker
// holds a weak handle to the queue, so a result that arrives after its engine has gone is
// dropped instead of reaching a destroyed engine.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class MainThreadQueue {
 public:
  // What a worker keeps: posting through it is safe whether or not the queue still exists.
  class Handle {
   public:
    Handle() = default;
    explicit Handle(std::weak_ptr<MainThreadQueue> queue) : target(std::move(queue)) {}
    // False, and `action` dropped, when the queue has gone.
    bool Post(std::function<void()> action) const;

   private:
    std::weak_ptr<MainThreadQueue> target;
  };

  void Post(std::function<void()> action);
  // Runs what was posted so far, in order; what those actions post waits for the next call.
  void RunPosted();

 private:
  std::mutex mutex;
  std::vector<std::function<void()>> posted;
};

}  // namespace platform
