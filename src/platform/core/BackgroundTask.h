// One piece of work at a time on a worker thread, its result handed to the main thread. The
// work gets a stop token, requested when this object goes; a result that arrives after its
// owner or its engine has gone is dropped.
#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <thread>
#include <utility>

#include "platform/core/Engine.h"

namespace platform {

template <class Result>
class BackgroundTask {
 public:
  using Work = std::function<Result(std::stop_token)>;
  using Finish = std::function<void(Result)>;

  BackgroundTask() = default;
  // Stops the work in flight and waits for it: work must end soon after its stop request.
  ~BackgroundTask() = default;
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;

  // Runs `work` on a worker and then `finish` with its result on the main thread, at the engine's
  // next turn for posted actions. False, and nothing started, while earlier work is in flight.
  // Called on the main thread, with an engine.
  bool Start(Work work, Finish finish) {
    if (inFlight) {
      return false;
    }
    inFlight = true;
    if (worker.joinable()) {
      worker.join();
    }
    worker = std::jthread([queue = Engine::Current().MainThread(), owner = std::weak_ptr(alive),
                           this, work = std::move(work),
                           finish = std::move(finish)](std::stop_token stop) mutable {
      Result result = work(stop);
      queue.Post([owner, this, finish = std::move(finish), result = std::move(result)]() mutable {
        // On the main thread, where this object is destroyed too: it is alive or gone, not
        // going.
        if (owner.lock()) {
          inFlight = false;
          finish(std::move(result));
        }
      });
    });
    return true;
  }

  bool Running() const { return inFlight; }

 private:
  bool inFlight = false;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  // Last, so that it stops and joins before the members the posted finish reads go away.
  std::jthread worker;
};

}  // namespace platform
