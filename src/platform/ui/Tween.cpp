/*
 * Forwards each call to the one TweenRunner, which holds all the tween state.
 */
#include "platform/ui/Tween.h"

#include "platform/ui/TweenRunner.h"

namespace platform {

TweenHandle Tween::ScaleTo(GameObject& target, glm::vec3 scale, float seconds,
                           std::function<void()> onComplete) {
  return TweenRunner::Get().Add(target, scale, seconds, std::move(onComplete));
}

void Tween::Cancel(TweenHandle handle) {
  TweenRunner::Get().Cancel(handle);
}

// A default handle gives false: ids count up from 1.
bool Tween::IsRunning(TweenHandle handle) {
  return TweenRunner::Get().IsRunning(handle);
}

}  // namespace platform
