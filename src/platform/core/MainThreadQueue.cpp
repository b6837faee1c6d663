/*
 * Collects actions from other threads for whichever thread calls RunPosted, and drops those sent
 * through a handle whose queue is gone.
 */
#include "platform/core/MainThreadQueue.h"

namespace platform {

bool MainThreadQueue::Handle::Post(std::function<void()> action) const {
  const std::shared_ptr<MainThreadQueue> queue = target.lock();
  if (!queue) {
    return false;
  }
  queue->Post(std::move(action));
  return true;
}

void MainThreadQueue::Post(std::function<void()> action) {
  std::lock_guard lock(mutex);
  posted.push_back(std::move(action));
}

void MainThreadQueue::RunPosted() {
  std::vector<std::function<void()>> ready;
  {
    std::lock_guard lock(mutex);
    // Swapped out so actions run unlocked and may Post without deadlock.
    ready.swap(posted);
  }
  for (auto& action : ready) {
    action();
  }
}

}  // namespace platform
